/** A fingerprint, drawn in the text colour. */
export function FingerprintIcon({ className = "size-5" }: { className?: string }) {
  return (
    <svg
      aria-hidden="true"
      className={className}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.8"
      strokeLinecap="round"
    >
      <path d="M6.5 5.5A8 8 0 0 1 20 11v1.5" />
      <path d="M4 12a8 8 0 0 1 1-3.9" />
      <path d="M8 12a4 4 0 0 1 8 0v1c0 2.5.6 4.7 1.5 6.5" />
      <path d="M12 12v1.5c0 3.3 1 6 2.5 8" />
      <path d="M4.5 16c.3 1.7.8 3.2 1.5 4.5" />
      <path d="M8.4 16.5c.3 2 1 3.8 2 5.3" />
    </svg>
  );
}
