import { desktopOnly, type HelpContent } from "@/help/center/model";
import { goto, note, shortcuts, steps, text } from "./blocks";

// The help centre in English. Facts follow the program's pages; names of buttons and settings are the
// texts those pages show.

export const helpTopicsEn: HelpContent = [
  {
    id: "gettingStarted",
    title: "Getting started",
    description: "Bring your calendars into {{app}} and choose how they look.",
    icon: "users",
    articles: [
      {
        id: "connect-google-outlook",
        title: "Connect Google or Outlook",
        summary: "Sign in to Google or Microsoft once and {{app}} keeps that calendar's events in step.",
        blocks: [
          text(
            "{{app}} reads and writes the events of your Google and Outlook calendars through the Tembrio service. You give it access by signing in to Google or Microsoft in your web browser; {{app}} never sees that password.",
          ),
          steps([
            "Open Accounts from the side bar or the palette.",
            "Choose “Connect Google Calendar” or “Connect Outlook”.",
            "Sign in in the browser window that opens and allow access.",
            "Come back to {{app}}: the account appears with its calendars, and its events arrive within seconds.",
          ]),
          note(
            "The sign-in opens in your usual browser, not inside {{app}}. When it is done, the browser hands you back to the program by itself.",
            true,
          ),
          note("You can connect several Google and Outlook accounts; each one gets a colour of its own."),
          goto("accounts"),
        ],
      },
      {
        id: "connect-icloud",
        title: "Connect iCloud",
        summary: "iCloud calendars connect with your Apple ID and an app-specific password.",
        blocks: [
          text(
            "Apple does not let other programs sign in with your usual Apple ID password. Instead you create an app-specific password for {{app}} in your Apple account and type it once.",
          ),
          steps([
            "In Accounts, choose “Connect iCloud”.",
            "Use “Open Apple account” to create an app-specific password under Sign-In and Security.",
            "Type your Apple ID and the app-specific password, then choose Connect.",
          ]),
          note(
            "The app-specific password is kept by the Tembrio service to read your calendars; you can revoke it at any time in your Apple account.",
          ),
          note(
            "If you later revoke the password, the account asks to be reconnected; create a new one and connect again.",
          ),
          goto("accounts"),
        ],
      },
      {
        id: "subscribed-calendars",
        title: "Subscribed calendars (.ics / webcal)",
        summary: "Follow a calendar that someone publishes as a link, such as holidays or a team's schedule.",
        status: "new",
        blocks: [
          text(
            "A subscribed calendar is a published link ending in .ics, or starting with webcal://. {{app}} shows its events next to yours and checks the link again from time to time.",
          ),
          steps([
            "In Accounts, choose “Subscribe to a calendar (.ics link)”.",
            "Paste the link and give the calendar a name.",
            "Confirm: its events appear like those of any other account, in their own colour.",
          ]),
          text(
            "Opening a webcal:// link elsewhere on your computer also brings you here with the link filled in.",
          ),
          note("Subscribed calendars are read-only: you can see their events but not change them."),
          goto("accounts"),
        ],
      },
      {
        id: "device-calendars",
        title: "This device's calendars",
        summary: "The calendars kept on this computer can be shown in {{app}} too.",
        blocks: [
          text(
            "Besides online accounts, {{app}} can upload the calendars this computer keeps itself, so you also see them on your other devices.",
            true,
          ),
          steps(
            [
              "In Accounts, choose “Connect this computer's calendars”.",
              "Allow access when the system asks.",
              "{{app}} uploads the events and keeps them up to date while it runs.",
            ],
            true,
          ),
          note(
            "Those events are copied from the device that connected them; change them there, not in {{app}}.",
          ),
          note(
            "The upload runs at start, when the window comes back into focus, and at most every 15 minutes.",
            true,
          ),
          goto("accounts"),
        ],
      },
      {
        id: "colors-and-calendars",
        title: "Colors, visible calendars and disconnecting",
        summary: "Choose each account's colour, hide calendars you don't need, or disconnect an account.",
        blocks: [
          steps([
            "Open Accounts.",
            "Use “Change color” on an account to pick its colour; its events use it everywhere.",
            "Under Calendars, switch off the calendars you don't want to see, such as Birthdays.",
            "Use Disconnect to remove the account and its events from {{app}}.",
          ]),
          text("The primary calendar of an account is where new events go unless you choose another."),
          goto("accounts"),
        ],
      },
    ],
  },
  {
    id: "calendar",
    title: "Calendar",
    description: "Your events from every account in one calendar.",
    icon: "calendar",
    articles: [
      {
        id: "views",
        title: "Calendar views",
        summary: "See your time by day, week, month, year or as an agenda list.",
        blocks: [
          text(
            "The Calendars page shows every connected account together, each in its colour. Choose the view in the toolbar; {{app}} remembers it.",
          ),
          text(
            "Use the arrows to move to the previous or next period and Today to come back. Overlapping meetings are marked so you notice them.",
          ),
          text(
            "From the keyboard, [[T]] goes to today, and the palette ([[Mod]] [[K]]) switches the view with “View: week” and the like.",
            true,
          ),
          goto("calendars"),
        ],
      },
      {
        id: "move-event",
        title: "Move an event by dragging",
        summary: "Drag an event to another time or day to move it.",
        blocks: [
          steps(
            [
              "Open Calendars.",
              "Press on the event and drag it to its new time.",
              "Let go: the event moves in its own calendar.",
            ],
            true,
          ),
          note("When the event has guests, {{app}} first asks whether to tell them about the change."),
          note("Events of read-only calendars, such as subscriptions, can't be moved."),
        ],
      },
      {
        id: "context-menu",
        title: "Right-click menu",
        summary: "Right-click an event for its quickest actions.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Right-click an event in the calendar to see its details, edit it, join its call when it has one, or delete it.",
          ),
          goto("calendars"),
        ],
      },
      {
        id: "sync",
        title: "Sync now",
        summary: "Ask every account to fetch its latest changes right away.",
        blocks: [
          text(
            "{{app}} brings in changes by itself. If you just changed something in another app, use the sync button on the Calendars page, or “Sync now” in the palette.",
          ),
          note("If you ask too often, the service asks you to wait a moment before syncing again."),
          goto("calendars"),
        ],
      },
      {
        id: "time-zone",
        title: "Time zone",
        summary: "Show every time in the zone you choose.",
        blocks: [
          text(
            "By default {{app}} shows times in this computer's time zone. When you travel or work with another city, you can choose another.",
          ),
          steps([
            "Open Settings.",
            "Choose Time zone.",
            "Search for a city or region and pick it, or choose “Use the device time zone”.",
          ]),
          text("Every page then shows times in that zone, and events are fetched again for it."),
          goto("timeZone"),
        ],
      },
    ],
  },
  {
    id: "events",
    title: "Events",
    description: "Create, change, share and answer events.",
    icon: "plus",
    articles: [
      {
        id: "create-event",
        title: "Create an event",
        summary: "Make a new event in any calendar you can write to.",
        blocks: [
          steps(
            [
              "Press [[N]], choose the new-event button on the Calendars page, or click a free time in the calendar.",
              "Type a title, then set the day, the start and end times.",
              "Pick the calendar, add guests, a place or a video call if you like.",
              "Save.",
            ],
            true,
          ),
          text("Outside the Calendars page, a new event starts at the next full hour."),
          note(
            "Subscribed calendars and this computer's calendars are read-only, so they are not offered for new events.",
          ),
          goto("newEvent"),
        ],
      },
      {
        id: "edit-event",
        title: "Edit an event",
        summary: "Change an event's time, place, guests or reminders.",
        blocks: [
          steps([
            "Open the event from the calendar, Home or search.",
            "Choose Edit.",
            "Change what you need and save.",
          ]),
          text(
            "For a repeating event, {{app}} asks whether the change is for this occurrence only or for the whole series.",
          ),
          note("When the event has guests, you are asked whether to send them a notice of the change."),
        ],
      },
      {
        id: "repeat",
        title: "Repeating events",
        summary: "Make an event repeat daily, weekly, monthly or yearly.",
        blocks: [
          text(
            "In the event form, choose how often the event repeats. Weekly events can repeat on several days of the week, and every repetition can be spaced, such as every two weeks.",
          ),
          text("You can end the series after a number of times or leave it open."),
        ],
      },
      {
        id: "guests",
        title: "Guests and video calls",
        summary: "Invite people by e-mail and add a link to join the call.",
        blocks: [
          text(
            "Type e-mail addresses in the Guests field; {{app}} suggests people you have met with before. Each guest gets the invitation from your calendar's provider.",
          ),
          text(
            "Add a video-call link to the event. When the event starts, its reminder and the tray menu offer a button to join.",
          ),
          text(
            "Travel time can be added before an event with a place, so that {{app}} tells you when to leave.",
          ),
        ],
      },
      {
        id: "delete-event",
        title: "Delete an event",
        summary: "Remove an event from its calendar.",
        blocks: [
          steps([
            "Open the event, or right-click it in the calendar.",
            "Choose Delete.",
            "Confirm. For a repeating event, choose this occurrence or the whole series.",
          ]),
          note("Guests can be told that the event was cancelled."),
        ],
      },
      {
        id: "share-event",
        title: "Share an event",
        summary: "Send someone a link to an event so they can add it to their calendar.",
        blocks: [
          text(
            "On an event's page, share it to get a link. Whoever opens it sees the event's title, time and place.",
          ),
          text(
            "When someone shares an event with you, the link opens it in {{app}}, where you can add it to one of your calendars.",
            true,
          ),
          text(
            "A shared link can stop working when its owner deletes the event; {{app}} then says the link is gone.",
          ),
        ],
      },
      {
        id: "rsvp",
        title: "Reply to an invitation",
        summary: "Accept, decline or say maybe to an event you were invited to.",
        blocks: [
          text("On an invitation's page, answer Yes, No or Maybe. You can add a comment for the organiser."),
          text(
            "Your answer goes to the organiser through your calendar's provider, just as if you answered there.",
          ),
        ],
      },
      {
        id: "duplicates-once",
        title: "Repeated events across accounts",
        summary: "The same meeting in two of your calendars is shown once.",
        blocks: [
          text(
            "When an invitation reaches two of your accounts, the same meeting would show twice. {{app}} recognises such copies by their title and time and marks them.",
          ),
          text("Use Review from Home to merge them or keep both."),
        ],
      },
    ],
  },
  {
    id: "alerts",
    title: "Alerts and reminders",
    description: "How and when {{app}} reminds you of what is coming.",
    icon: "bell",
    articles: [
      {
        id: "reminders",
        title: "Reminders before each event",
        summary: "Choose how long before each event you want to be reminded.",
        blocks: [
          text(
            "In Settings, under Notifications, “Reminder before each event” sets the default for your events. Each event can also have its own reminders.",
          ),
          text(
            "On the computer, a reminder appears as a notification with a button to join the call when the event has one.",
            true,
          ),
          goto("settings"),
        ],
      },
      {
        id: "briefing",
        title: "Daily summary and evening before",
        summary: "Get your day in the morning and tomorrow's plan the night before.",
        blocks: [
          text("“Daily summary” sends you what your day holds every morning at 7:00."),
          text("“Evening before” tells you at 20:00 what tomorrow holds."),
          text("“Summary by email” sends the daily summary to your e-mail address as well."),
          note(
            "These summaries come from the Tembrio service, so they arrive even when the computer is off.",
            true,
          ),
          goto("settings"),
        ],
      },
      {
        id: "change-notices",
        title: "Change notices",
        summary: "Be told when a guest replies or an organiser moves an event.",
        blocks: [
          text(
            "Turn on “Tell me when my events change” under Notifications to hear about replies and moved events.",
          ),
          text("On the computer, the notice appears as a desktop notification that opens the event.", true),
          goto("settings"),
        ],
      },
      {
        id: "desktop-alerts",
        title: "Alerts on the computer",
        summary: "Notifications, spoken reminders and more, while {{app}} runs.",
        platforms: desktopOnly,
        blocks: [
          text(
            "While {{app}} runs, even with its window closed, it shows each reminder as a desktop notification and a banner at the top of the window when a meeting starts.",
          ),
          steps([
            "Make sure the system lets {{app}} show notifications.",
            "Keep {{app}} running in the tray.",
            "When a reminder appears, choose Join to open the call.",
          ]),
          text(
            "With “Tell me when to leave”, events with a place also give a travel alert. A reminder missed while the computer slept is shown when it wakes.",
          ),
          note("Quitting {{app}} from the tray stops these alerts until you open it again."),
          goto("settings"),
        ],
      },
      {
        id: "home-assistant",
        title: "Home Assistant",
        summary: "Send your reminders to your home automation.",
        blocks: [
          text(
            "Under Notifications, paste the webhook address of your Home Assistant; the Tembrio service then calls it for your reminders, so your home can react to meetings.",
          ),
          note("The address must start with https://."),
          goto("settings"),
        ],
      },
      {
        id: "ics-feed",
        title: ".ics link with alarms",
        summary: "See your {{app}} events in another calendar app, with their alarms.",
        blocks: [
          text(
            "“.ics subscription for another calendar” gives you a private link to all your events, with their reminders as alarms.",
          ),
          steps([
            "Open Settings, Notifications.",
            "Choose “Get link”.",
            "Copy the link and add it as a subscription in the other app.",
          ]),
          note("Anyone with this link can see your events. Don't share it; revoke it if it leaks."),
          goto("settings"),
        ],
      },
    ],
  },
  {
    id: "productivity",
    title: "Productivity",
    description: "Home, search, availability and the keyboard.",
    icon: "lightning",
    articles: [
      {
        id: "home",
        title: "Home",
        summary: "Your day at a glance.",
        blocks: [
          text(
            "Home greets you with today's events, what is up next, your longest free block today and this week by account.",
          ),
          goto("home"),
        ],
      },
      {
        id: "back-to-back",
        title: "Break after back-to-back meetings",
        summary: "{{app}} suggests a break when meetings follow one another.",
        blocks: [
          text(
            "When several meetings follow each other without a pause, Home points it out and suggests the first free slot after them for a break.",
          ),
          text("You can book the break as an event in one step."),
          goto("home"),
        ],
      },
      {
        id: "copy-availability",
        title: "Copy my availability",
        summary: "Paste your free times into a message, in the other person's time zone.",
        status: "new",
        blocks: [
          text(
            "“Copy my availability” turns your free time across all accounts into a short text, optionally followed by one of your booking links.",
          ),
          steps(
            [
              "Press [[Mod]] [[Shift]] [[A]], or use the button on the Calendars page or Home.",
              "Choose the range, the shortest slot and the recipient's time zone.",
              "Choose Copy and paste the text where you need it.",
            ],
            true,
          ),
        ],
      },
      {
        id: "search",
        title: "Search events",
        summary: "Find any event by its title or place.",
        blocks: [
          text(
            "Type at least two letters in the search box of Home or the Search page; {{app}} looks in all your accounts.",
          ),
          text("The command palette ([[Mod]] [[K]]) finds events too: type two letters and pick one.", true),
          goto("search"),
        ],
      },
      {
        id: "command-palette",
        title: "Command palette",
        summary: "Run any command or open an event by typing a few letters.",
        status: "new",
        platforms: desktopOnly,
        blocks: [
          text(
            "Press [[Mod]] [[K]] to open the palette, or [[Ctrl]] [[Alt]] [[Space]] from any other program to bring {{app}} forward with the palette open.",
          ),
          steps([
            "Type a few letters of what you want, such as “gc” for Go to Calendars.",
            "Move with [[↑]] and [[↓]].",
            "Press [[Enter]] to run the command or open the event; [[Esc]] closes the palette.",
          ]),
          text(
            "The commands you ran last come first, and from two letters on, matching events are listed under Events.",
          ),
        ],
      },
      {
        id: "shortcuts",
        title: "Keyboard shortcuts",
        summary: "Every key that works in {{app}}'s window.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Press [[?]] to see this list at any time, [[F1]] for the Help Center, and [[Mod]] [[R]] to reload the window. Single-letter keys don't work while you type in a field.",
          ),
          shortcuts,
        ],
      },
      {
        id: "open-with",
        title: "Open files and links",
        summary: "Open .ics files and webcal links with {{app}}.",
        status: "new",
        platforms: desktopOnly,
        blocks: [
          text(
            "{{app}} can open calendar files (.ics) and webcal:// links that you receive, for example an invitation attached to an e-mail.",
          ),
          steps([
            "Open the .ics file with {{app}} from your file manager, or drop it on a widget.",
            "{{app}} shows the event in the event form.",
            "Choose the calendar and save it.",
          ]),
          text("If {{app}} is already running, the file goes to the open window."),
          note("A file is only read, never run, and only real calendar files are accepted."),
        ],
      },
    ],
  },
  {
    id: "booking",
    title: "Booking links",
    description: "Let others book time with you from a link.",
    icon: "calendarCheck",
    articles: [
      {
        id: "booking-links",
        title: "Create a booking link",
        summary: "Share a link where others choose a time that suits you both.",
        blocks: [
          text(
            "A booking link offers free times from your calendars within the hours you set. Whoever opens it picks a time and the meeting lands in your calendar.",
          ),
          steps([
            "Open Links from the side bar.",
            "Create a link: name, duration, weekly hours and questions for the guest.",
            "Copy the link and send it.",
          ]),
          note("Only your free time is offered: busy times in any connected calendar are left out."),
          goto("booking"),
        ],
      },
      {
        id: "public-page",
        title: "Your public page",
        summary: "One page that lists your booking links.",
        blocks: [
          text(
            "Your public page shows your name, photo, a short bio and your active booking links, under an address with your handle.",
          ),
          note("Change the handle with care: the old address stops working."),
          goto("bookingProfile"),
        ],
      },
      {
        id: "bookings",
        title: "See your bookings",
        summary: "All meetings booked through your links, by day.",
        blocks: [
          text(
            "Bookings lists the meetings people booked through your links, grouped by day, with the guest's answers.",
          ),
          goto("bookings"),
        ],
      },
      {
        id: "reschedule-cancel",
        title: "Reschedule or cancel a booking",
        summary: "Move or cancel a meeting someone booked with you.",
        blocks: [
          steps(["Open Bookings.", "Find the booking.", "Choose Reschedule to pick a new time, or Cancel."]),
          text("The guest is told about the change by e-mail."),
          goto("bookings"),
        ],
      },
    ],
  },
  {
    id: "desktop",
    title: "Desktop",
    description: "What {{app}} does on your computer outside its window.",
    icon: "monitor",
    platforms: desktopOnly,
    articles: [
      {
        id: "tray",
        title: "Menu bar and tray",
        summary: "{{app}} keeps running in the tray with your next event.",
        blocks: [
          text(
            "Closing the window does not quit {{app}}: it stays in the tray next to the clock, with a countdown badge before your next event.",
          ),
          steps([
            "Click the tray icon to see today's agenda.",
            "Right-click it to open {{app}}, see today's agenda, join the next event or quit.",
          ]),
          text("The tray's tooltip tells you what comes next and when."),
          goto("settings"),
        ],
      },
      {
        id: "widgets",
        title: "Floating widgets",
        summary: "Small panels on your desktop with your next events.",
        status: "new",
        blocks: [
          text(
            "Widgets show the next event, today, the week, or a clock with the next event, either on the desktop or pinned on top.",
          ),
          steps([
            "Open Settings.",
            "Under Widgets, turn on “Show widgets”.",
            "Add a widget and choose what it shows, where, its colour and theme.",
          ]),
          note("Drag a widget to place it; it remembers its place on each monitor."),
          goto("settings"),
        ],
      },
      {
        id: "widget-drop",
        title: "Drag and drop onto a widget",
        summary: "Drop a calendar file on a widget to add its event.",
        status: "new",
        blocks: [
          text(
            "Drop an .ics file on a widget and {{app}} opens its event in the event form of the main window.",
          ),
          text("Only calendar files are taken; anything else dropped on a widget is ignored."),
        ],
      },
      {
        id: "reload",
        title: "Reload the window",
        summary: "Start the window afresh if something looks wrong.",
        blocks: [
          text("Press [[Mod]] [[R]], or choose “Reload window” in the Options menu. You stay signed in."),
        ],
      },
      {
        id: "autostart",
        title: "Open at login",
        summary: "Start {{app}} when you sign in to your computer.",
        blocks: [
          text(
            "When {{app}} opens at login, it starts in the tray without showing its window, so reminders work from the start.",
          ),
          goto("settings"),
        ],
      },
      {
        id: "biometric",
        title: "Touch ID and Windows Hello",
        summary: "Unlock {{app}} with your fingerprint or face.",
        blocks: [
          steps([
            "Open Settings.",
            "Turn on sign-in with your fingerprint or face.",
            "Confirm with your fingerprint or face once.",
          ]),
          note("Your fingerprint never leaves the computer; the system only tells {{app}} that it was you."),
          goto("settings"),
        ],
      },
      {
        id: "linux",
        title: "Limitations on Linux",
        summary: "On Linux, desktop features rely on the services your desktop provides.",
        blocks: [
          text(
            "On Linux, {{app}} stands on your desktop's own services: the tray needs a StatusNotifier host, notifications need the freedesktop notification service, spoken reminders need speech-dispatcher, pausing media needs players that speak MPRIS, the wallpaper is set through GSettings, sign-in with your fingerprint needs fprintd and an enrolled finger, this computer's calendars come from the evolution-data-server calendar store, and [[Ctrl]] [[Alt]] [[Space]] needs an X11 session. Where a service is missing, only that feature is missing.",
          ),
        ],
      },
    ],
  },
  {
    id: "busyBlocks",
    title: "Calendar blocking",
    description: "Keep your calendars from being double-booked.",
    icon: "padlock",
    articles: [
      {
        id: "busy-blocks",
        title: "Calendar blocking",
        summary: "Hold the time of your meetings in your other calendars, so nobody books you twice.",
        status: "new",
        blocks: [
          text(
            "A blocking rule copies each meeting of one calendar as a busy block into up to ten of your other calendars, so colleagues who only see those calendars know you're busy.",
          ),
          steps([
            "Open Settings, then Calendar blocking.",
            "Choose “New blocking”.",
            "Pick the source calendar, the calendars to block, and what the blocks show.",
            "Save.",
          ]),
          text("Blocks follow their meetings: when a meeting moves or is deleted, its blocks do too."),
          note("Blocks are left out of Review and of the Home summary, so they are not counted twice."),
          goto("calendarBlocks"),
        ],
      },
    ],
  },
  {
    id: "duplicates",
    title: "Duplicates and conflicts",
    description: "Tidy up repeated events and overlapping meetings.",
    icon: "copy",
    articles: [
      {
        id: "duplicates-review",
        title: "Review duplicates",
        summary: "Merge the copies of a meeting that reached several of your calendars.",
        status: "new",
        blocks: [
          text(
            "Review looks at today and the next six days for events that appear in more than one of your accounts.",
          ),
          steps([
            "On Home, open the review card.",
            "For each duplicate, choose which copy to keep.",
            "The other copies are hidden or deleted, as their provider allows.",
          ]),
          note(
            "If two events only look alike, mark them as not duplicates and they won't be suggested again.",
          ),
          goto("home"),
        ],
      },
      {
        id: "conflicts",
        title: "Schedule conflicts",
        summary: "See meetings that overlap and decide what to do.",
        status: "new",
        blocks: [
          text("Review also lists meetings that overlap in the coming days."),
          text("For each conflict, open an event, move it, or decline the invitation."),
          goto("home"),
        ],
      },
    ],
  },
  {
    id: "account",
    title: "Sign-in and your account",
    description: "How you sign in, your privacy, and deleting your account.",
    icon: "shield",
    articles: [
      {
        id: "sign-in",
        title: "Ways to sign in",
        summary: "Sign in with your e-mail and password, or with Google or Microsoft.",
        blocks: [
          text(
            "Your {{app}} account can have a password and linked Google or Microsoft accounts. Any of them signs you in.",
          ),
          text(
            "In Settings, under Linked accounts, link or unlink them. The only way left to sign in can't be unlinked.",
          ),
          goto("settings"),
        ],
      },
      {
        id: "delete-account",
        title: "Delete your account",
        summary: "Remove your account and everything the service keeps for you.",
        blocks: [
          steps(["Open Settings.", "Choose “Delete my account”.", "Type the code we send you and confirm."]),
          note(
            "This can't be undone. Your events stay in Google, Outlook and iCloud; only what {{app}} keeps is deleted.",
          ),
          goto("deleteAccount"),
        ],
      },
      {
        id: "privacy",
        title: "Privacy",
        summary: "What {{app}} keeps and where.",
        blocks: [
          text(
            "Your events stay with their providers; the Tembrio service keeps what it needs to show and sync them.",
          ),
          text(
            "On this computer, your sign-in is kept in the system's credential store, never in a plain file.",
          ),
        ],
      },
    ],
  },
  {
    id: "troubleshooting",
    title: "Troubleshooting",
    description: "What to do when something doesn't work.",
    icon: "tool",
    articles: [
      {
        id: "reconnect",
        title: "An account asks to be reconnected",
        summary: "When a provider withdraws access, connect the account again.",
        blocks: [
          text(
            "If a provider stops giving {{app}} access (a changed password, revoked access), the account shows Reconnect and its events stop updating.",
          ),
          steps(["Open Accounts.", "Choose Reconnect on the account.", "Sign in again and allow access."]),
          goto("accounts"),
        ],
      },
      {
        id: "ics-link-stopped",
        title: "A subscribed calendar's link stopped working",
        summary: "When the published link changes or disappears, subscribe again.",
        status: "new",
        blocks: [
          text(
            "If the publisher removes or changes the link, {{app}} can no longer read it and the calendar stops updating.",
          ),
          steps([
            "Get the new link from whoever publishes the calendar.",
            "In Accounts, disconnect the old subscription.",
            "Subscribe again with the new link.",
          ]),
          goto("accounts"),
        ],
      },
      {
        id: "google-unverified",
        title: "Google says the app is not verified",
        summary: "What the warning during Google sign-in means.",
        blocks: [
          text(
            "Google may show a warning while it reviews apps that read calendars. The sign-in page is still Google's own.",
          ),
          text("Check that the address in the browser belongs to Google, then continue to allow access."),
        ],
      },
      {
        id: "icloud-password",
        title: "iCloud does not accept the password",
        summary: "iCloud needs an app-specific password, not your Apple ID password.",
        blocks: [
          text(
            "iCloud refuses your usual Apple ID password from other programs; it only accepts an app-specific password.",
          ),
          steps([
            "Sign in to your Apple account.",
            "Under Sign-In and Security, create an app-specific password.",
            "Type it in {{app}} exactly as shown.",
          ]),
          note("Two-factor authentication must be on for Apple to offer app-specific passwords."),
          goto("accounts"),
        ],
      },
      {
        id: "outlook-admin",
        title: "Outlook asks for company approval",
        summary: "A work account may need your administrator's consent.",
        blocks: [
          text(
            "Some organisations only let approved apps reach work calendars. If Microsoft asks for an administrator's approval, ask your IT team to allow {{app}}, then connect again.",
          ),
        ],
      },
      {
        id: "notifications-permission",
        title: "Alerts do not arrive",
        summary: "Check what keeps reminders from reaching you.",
        blocks: [
          text(
            "Desktop alerts need {{app}} to be running (in the tray is enough) and the system to allow its notifications. Check also that “Reminder before each event” is on.",
            true,
          ),
          note("Do not disturb or focus modes of the system hold notifications back.", true),
          goto("settings", true),
        ],
      },
      {
        id: "linux-dev",
        title: "Features missing on Linux",
        summary: "Which features depend on which service of a Linux desktop.",
        platforms: desktopOnly,
        blocks: [
          text(
            "Without a StatusNotifier host there is no tray icon; without the freedesktop notification service no desktop notifications; without speech-dispatcher no spoken reminders; players that don't speak MPRIS are not paused; without GSettings the wallpaper is not changed; without fprintd no fingerprint sign-in; without evolution-data-server this computer's calendars can't be connected; and on Wayland without X11, [[Ctrl]] [[Alt]] [[Space]] only works inside {{app}}'s window as [[Mod]] [[K]].",
          ),
        ],
      },
    ],
  },
];
