/**
 * This computer as the service lists it in the user's devices. Always the Spanish suffix: the service
 * shows the name as sent, whatever the interface language.
 */
export function deviceName(userAgent: string = navigator.userAgent): string {
  const platform = userAgent.includes("Mac") ? "Mac" : userAgent.includes("Windows") ? "Windows" : "Desktop";
  return `${platform} (escritorio)`;
}
