/*
 * Chooses the Linux implementation behind each platform interface and hands them out together as
 * one Services value.
 */
#include "src/platform/services.hpp"

#include "src/platform/linux/eds_appointment_store.hpp"
#include "src/platform/linux/fprint_consent_verifier.hpp"
#include "src/platform/linux/gsettings_wallpaper.hpp"
#include "src/platform/linux/gtk_consent_prompt.hpp"
#include "src/platform/linux/libsecret_credential_store.hpp"
#include "src/platform/linux/mpris_sessions.hpp"
#include "src/platform/linux/speechd_engine.hpp"

namespace tembrio::platform {

// The factories are called without arguments, so their default limits apply: two seconds for a
// keyring call, ten minutes for the consent question.
Services make_services() {
  Services services;
  services.credentials = make_libsecret_credential_store();
  services.appointments = make_eds_appointment_manager();
  services.consent_prompt = make_gtk_consent_prompt();
  services.consent_verifier = make_fprint_consent_verifier();
  services.speech = make_speechd_engine();
  services.media = make_mpris_sessions();
  services.wallpaper = make_gsettings_wallpaper();
  return services;
}

}  // namespace tembrio::platform
