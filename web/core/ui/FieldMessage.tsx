/** A problem or a service's message under a part of a form; nothing while there is none. */
export function FieldMessage({ text, className }: { text: string | undefined; className?: string }) {
  if (text === undefined) return null;
  return (
    <p className={`text-sm text-danger ${className ?? ""}`} role="alert">
      {text}
    </p>
  );
}
