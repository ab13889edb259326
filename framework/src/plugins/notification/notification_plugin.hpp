#pragma once
// The notification plugin's rules and commands, over a NotificationServer that a backend provides: reading
// the page's options and action types, what the server is asked to show, and which window hears a click.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/app.hpp"
#include "fw/plugins/notification.hpp"

namespace fw::plugins {

inline constexpr const char* kNotificationName = "notification";
inline constexpr const char* kActionPerformedEvent = "notification://action-performed";
// The action a click on the notification itself reports.
inline constexpr const char* kBodyClickAction = "default";

struct ActionButton {
  std::string id;
  std::string title;
  bool operator==(const ActionButton&) const = default;
};

struct NotificationRequest {
  std::int64_t id = 0;
  std::string title;
  std::string body;
  std::optional<std::string> action_type;
};

// What the desktop's service offers.
struct ServerFeatures {
  bool actions = false;
  bool body_markup = false;
};

// What the service is asked to show: actions as (key, label) pairs in order.
struct DesktopNotification {
  std::string summary;
  std::string body;
  std::vector<ActionButton> actions;
  bool operator==(const DesktopNotification&) const = default;
};

// The desktop's notification service. Main thread only; each callback runs once, on the main thread.
class NotificationServer {
 public:
  virtual ~NotificationServer() = default;
  virtual void features(std::function<void(Result<ServerFeatures>)> done) = 0;
  // Answers the service's own id of the notification.
  virtual void show(const DesktopNotification& notification,
                    std::function<void(Result<std::uint32_t>)> done) = 0;
  // Where the service's reports go: an action of one of its notifications, and a notification closed.
  virtual void on_reports(std::function<void(std::uint32_t, const std::string&)> action,
                          std::function<void(std::uint32_t)> closed) = 0;
};

// How the notifications name the program to the desktop: its icon's name and its desktop entry's id (so
// the desktop groups them and offers its own settings), from the plugin's settings
// `{"icon": "<name>", "desktopEntry": "<id without .desktop>"}`. A value that is not a plain name (letters,
// digits, ".", "_", "-") is left out.
struct NotificationIdentity {
  std::string icon;
  std::string desktop_entry;
  bool operator==(const NotificationIdentity&) const = default;
};
NotificationIdentity read_notification_identity(const Json& settings);

// Where the one line about an unreachable or refusing service goes (standard error in the program).
using NotificationLog = std::function<void(const std::string&)>;

// A notification shows a few lines: longer texts are cut to these sizes (in UTF-8 bytes, ellipsis included).
inline constexpr std::size_t kMaxTitleBytes = 256;
inline constexpr std::size_t kMaxBodyBytes = 4096;

// `{"options": {"title", "body"?, "id"?, "actionTypeId"?}}`.
Result<NotificationRequest> read_notify_options(const InvokeBody& body);
// `{"types": [{"id", "actions": [{"id", "title"}]}]}`.
Result<std::map<std::string, std::vector<ActionButton>>> read_action_types(const InvokeBody& body);

// Text shown as is by a service that reads markup.
std::string escape_markup(std::string_view text);

// The summary is plain text by the protocol; the body is escaped where the service reads markup. Buttons
// (and the click on the notification itself) only where the service offers actions.
DesktopNotification compose_notification(const NotificationRequest& request,
                                         const std::vector<ActionButton>* buttons, ServerFeatures features);

class NotificationPlugin : public Plugin {
 public:
  explicit NotificationPlugin(std::unique_ptr<NotificationServer> server, NotificationLog log = {});
  std::string name() const override { return kNotificationName; }
  Result<void> initialize(AppHandle& app) override;
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;

 private:
  struct Sent {
    std::int64_t id;
    std::string window;
  };
  void notify(AppHandle& app, Invoke& call);
  void report_action(std::uint32_t server_id, const std::string& action);
  // The page hears every failure as its call's error; the log has one line until a notification shows again.
  void failed(const Resolver& resolver, const std::string& text);

  std::unique_ptr<NotificationServer> server_;
  NotificationLog log_;
  bool failure_logged_ = false;
  AppHandle* app_ = nullptr;
  std::map<std::string, std::vector<ActionButton>> action_types_;
  std::map<std::uint32_t, Sent> sent_;  // until the service says the notification closed
};

}  // namespace fw::plugins
