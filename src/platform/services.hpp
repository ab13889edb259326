#pragma once
// The platform services the native commands use. `run` manages one value of this type with the real
// Linux implementations; unit tests manage one with fakes.
#include <memory>

namespace tembrio::platform {

class CredentialStore;
class AppointmentManager;
class ConsentPrompt;
class ConsentVerifier;
class SpeechEngine;
class MediaSessions;
class WallpaperSetting;

struct Services {
  std::shared_ptr<CredentialStore> credentials;
  std::shared_ptr<AppointmentManager> appointments = nullptr;
  std::shared_ptr<ConsentPrompt> consent_prompt = nullptr;
  std::shared_ptr<ConsentVerifier> consent_verifier = nullptr;
  std::shared_ptr<SpeechEngine> speech = nullptr;
  std::shared_ptr<MediaSessions> media = nullptr;
  std::shared_ptr<WallpaperSetting> wallpaper = nullptr;
};

// The real implementations (src/platform/linux/services.cpp).
Services make_services();

}  // namespace tembrio::platform
