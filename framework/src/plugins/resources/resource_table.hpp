#pragma once
// Host objects a page holds by number (an update found by a check, say). Each belongs to the window that
// made it: another window can neither use nor close it. "plugin:resources|close" frees one.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "fw/app.hpp"

namespace fw::resources {

class Resource {
 public:
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  std::uint32_t add(std::string window, std::shared_ptr<Resource> resource);
  std::shared_ptr<Resource> find(std::string_view window, std::uint32_t rid) const;
  template <class T>
  std::shared_ptr<T> get(std::string_view window, std::uint32_t rid) const {
    return std::dynamic_pointer_cast<T>(find(window, rid));
  }
  bool close(std::string_view window, std::uint32_t rid);
  std::size_t size() const;

 private:
  struct Entry {
    std::string window;
    std::shared_ptr<Resource> resource;
  };
  mutable std::mutex mutex_;
  std::map<std::uint32_t, Entry> entries_;
  std::uint32_t next_ = 1;
};

// The app's one table, made on first use.
ResourceTable& resource_table(AppHandle& app);

// The `rid` argument of a call: a positive integer.
Result<std::uint32_t> rid_argument(const InvokeBody& body);

class ResourcesPlugin : public Plugin {
 public:
  std::string name() const override { return "resources"; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

}  // namespace fw::resources
