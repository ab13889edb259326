import { useState } from "react";
import { Navigate, useLocation } from "react-router";
import { EmailVerificationPage } from "./EmailVerificationPage";
import { pendingRegistrationFor } from "./pendingRegistration";
import { PhoneVerificationPage } from "./PhoneVerificationPage";

/** The registration this history entry names, read once so the page keeps it while it is shown. */
function usePendingRegistration() {
  const location = useLocation();
  const [registration] = useState(() => pendingRegistrationFor(location.state));
  return registration;
}

export function EmailVerificationRoute() {
  const registration = usePendingRegistration();
  if (registration?.method !== "password") return <Navigate to="/register" replace />;
  return <EmailVerificationPage registration={registration} />;
}

export function PhoneVerificationRoute() {
  const registration = usePendingRegistration();
  if (registration === null) return <Navigate to="/register" replace />;
  return <PhoneVerificationPage registration={registration} />;
}
