import { routePaths } from "@/core/shell/routes";
import type { EventDraft } from "@/import/draft";
import { draftFormState } from "@/import/host/useOpenEventForm";
import { navigateMain } from "@/surfaces";

/** From a widget window: the main window opens the event form with the draft. A failure is ignored. */
export function openDraftInMain(draft: EventDraft): void {
  void navigateMain({ path: routePaths.EventForm, state: draftFormState(draft) }).catch(() => {});
}
