/*
 * Keeps host objects in a numbered table, so that a page can name them by id, and closes them on
 * the page's request. A close call has its id checked for type and range, then the table compares
 * the calling window with the one stored beside the object. One mutex guards the entries and the
 * id counter.
 */
#include "plugins/resources/resource_table.hpp"

#include <limits>

#include "plugins/unsupported_command.hpp"

namespace fw::resources {

std::uint32_t ResourceTable::add(std::string window, std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  while (next_ == 0 || entries_.contains(next_)) ++next_;
  // The counter has skipped 0 and ids still in use, so after wrapping past 4294967295 it goes on
  // from the lowest free id.
  const std::uint32_t rid = next_++;
  entries_.emplace(rid, Entry{std::move(window), std::move(resource)});
  return rid;
}

std::shared_ptr<Resource> ResourceTable::find(std::string_view window, std::uint32_t rid) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(rid);
  if (it == entries_.end() || it->second.window != window) return nullptr;
  return it->second.resource;
}

bool ResourceTable::close(std::string_view window, std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(rid);
  if (it == entries_.end() || it->second.window != window) return false;
  // This drops only the table's share: a pointer from an earlier `find` keeps the object alive.
  // When it is the last share, the resource's destructor runs with the mutex held and must not
  // call the table.
  entries_.erase(it);
  return true;
}

std::size_t ResourceTable::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

ResourceTable& resource_table(AppHandle& app) {
  app.state().manage<ResourceTable>();
  return *app.state_of<ResourceTable>();
}

Result<std::uint32_t> rid_argument(const InvokeBody& body) {
  const Json* args = std::get_if<Json>(&body);
  if (args == nullptr || !args->is_object() || !args->contains("rid"))
    return Error{"expected the named argument `rid`"};
  const Json& rid = (*args)["rid"];
  if (!rid.is_number_integer() || rid.get<long long>() <= 0 ||
      rid.get<long long>() > std::numeric_limits<std::uint32_t>::max())
    return Error{"`rid` is not a resource id"};
  return static_cast<std::uint32_t>(rid.get<long long>());
}

bool ResourcesPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command != "close") return plugins::reject_unsupported(call);
  auto rid = rid_argument(call.body);
  if (!rid) {
    call.resolver.reject(Json(rid.error().message));
  } else if (!resource_table(app).close(call.window, rid.value())) {
    call.resolver.reject(Json("resource id " + std::to_string(rid.value()) + " is invalid"));
  } else {
    call.resolver.resolve(nullptr);
  }
  return true;
}

}  // namespace fw::resources
