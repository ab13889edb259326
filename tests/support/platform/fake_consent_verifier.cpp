/*
 * Plays back preset answers for availability and verification, with one mutex over all state so
 * that a test may set or read it while another thread asks. Both request methods end in answer(),
 * where a null owner marks the request without a window. Requests do not consult the availability:
 * calling check_availability() first is left to the code under test.
 */
#include "tests/support/platform/fake_consent_verifier.hpp"

#include <utility>

namespace tembrio::platform {

void FakeConsentVerifier::set_availability(ConsentAvailability availability) {
  std::lock_guard lock(mutex_);
  availability_ = availability;
}

void FakeConsentVerifier::fail_availability(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  availability_failure_ = std::move(message);
}

void FakeConsentVerifier::set_result(ConsentResult result) {
  std::lock_guard lock(mutex_);
  result_ = result;
}

void FakeConsentVerifier::fail_request(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  request_failure_ = std::move(message);
}

std::vector<FakeConsentVerifier::Request> FakeConsentVerifier::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FakeConsentVerifier::availability_checks() const {
  std::lock_guard lock(mutex_);
  return availability_checks_;
}

fw::Result<ConsentAvailability> FakeConsentVerifier::check_availability() {
  std::lock_guard lock(mutex_);
  ++availability_checks_;
  if (availability_failure_) return fw::Error{*availability_failure_};
  return availability_;
}

fw::Result<ConsentResult> FakeConsentVerifier::request_verification_for_window(OwnerWindow owner,
                                                                               const std::string& message) {
  return answer(owner, message);
}

fw::Result<ConsentResult> FakeConsentVerifier::request_verification(const std::string& message) {
  return answer(nullptr, message);
}

fw::Result<ConsentResult> FakeConsentVerifier::answer(OwnerWindow owner, const std::string& message) {
  std::lock_guard lock(mutex_);
  // Recorded before the failure check, so a request that fails still counts as a dialog.
  requests_.push_back({message, owner});
  // The failure hides result_ without changing it; clearing the failure brings that result back.
  if (request_failure_) return fw::Error{*request_failure_};
  return result_;
}

}  // namespace tembrio::platform
