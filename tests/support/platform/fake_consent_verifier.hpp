#pragma once
// A scripted verifier for tests: availability and each request's answer are set beforehand, and every call
// is recorded (the message, whether it came with an owner window).
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/consent_verifier.hpp"

namespace tembrio::platform {

class FakeConsentVerifier : public ConsentVerifier {
 public:
  struct Request {
    std::string message;
    OwnerWindow owner = nullptr;  // null: the request without a window
  };

  // A failure text replaces the answer while set.
  void set_availability(ConsentAvailability availability);
  void fail_availability(std::optional<std::string> message);
  void set_result(ConsentResult result);
  void fail_request(std::optional<std::string> message);

  std::vector<Request> requests() const;  // one per dialog shown
  int availability_checks() const;

  fw::Result<ConsentAvailability> check_availability() override;
  fw::Result<ConsentResult> request_verification_for_window(OwnerWindow owner,
                                                            const std::string& message) override;
  fw::Result<ConsentResult> request_verification(const std::string& message) override;

 private:
  fw::Result<ConsentResult> answer(OwnerWindow owner, const std::string& message);

  mutable std::mutex mutex_;
  ConsentAvailability availability_ = ConsentAvailability::Available;
  std::optional<std::string> availability_failure_;
  ConsentResult result_ = ConsentResult::Verified;
  std::optional<std::string> request_failure_;
  std::vector<Request> requests_;
  int availability_checks_ = 0;
};

}  // namespace tembrio::platform
