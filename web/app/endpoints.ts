// Every area whose door carries endpoints; loading it injects them into the one API. The session's and the
// language's own requests come with core.
import "@/accounts";
import "@/availability";
import "@/blocks";
import "@/booking";
import "@/calendar";
import "@/device_calendar";
import "@/invitations";
import "@/review";
import "@/search";
