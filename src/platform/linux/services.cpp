#include "src/platform/services.hpp"

#include "src/platform/linux/libsecret_credential_store.hpp"

namespace tembrio::platform {

Services make_services() {
  Services services;
  services.credentials = make_libsecret_credential_store();
  return services;
}

}  // namespace tembrio::platform
