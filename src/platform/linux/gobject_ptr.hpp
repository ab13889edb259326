#pragma once
// Owning pointers for GLib objects and lists of them.
#include <glib-object.h>

#include <memory>

namespace tembrio::platform {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct ObjectListFree {
  void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
// A GList whose items are GObjects it owns.
using ObjectList = std::unique_ptr<GList, ObjectListFree>;

}  // namespace tembrio::platform
