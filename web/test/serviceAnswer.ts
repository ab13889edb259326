/** What a stubbed service answers: a status with a JSON body or a text, or no network at all. */
export type ServiceAnswer = { status: number; body?: unknown; text?: string } | "offline";

/** The fetch result of one answer: a JSON body is sent as JSON, a text as HTML. */
export function answerWith(answer: ServiceAnswer | undefined): Promise<Response> {
  if (!answer || answer === "offline") return Promise.reject(new TypeError("Failed to fetch"));
  const json = answer.body !== undefined;
  return Promise.resolve(
    new Response(json ? JSON.stringify(answer.body) : (answer.text ?? ""), {
      status: answer.status,
      headers: { "Content-Type": json ? "application/json" : "text/html" },
    }),
  );
}
