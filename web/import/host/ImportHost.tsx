// The signed-in main window's receiver of everything that arrives from outside: opened calendar files,
// tool links and copied text. It opens the event form pre-filled, or a picker for a file of several
// events; nothing is saved without the user. Files are shown one after the other, so none is lost, and a
// form the user has typed into is never replaced without asking.
import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { IcsConnectDialog } from "@/accounts/ui";
import { dispatchAppCommand, replaceUnsavedForm } from "@/core/shell";
import { routePaths } from "@/core/shell/routes";
import { useToast } from "@/core/toast";
import { useClipboardSuggestions } from "@/import/clipboard/useClipboardSuggestions";
import type { EventDraft } from "@/import/draft";
import type { ToolLink } from "@/import/links/toolLink";
import { toolLinkChannel } from "@/import/links/toolLinkChannel";
import { parseIcsFile } from "@/import/parseIcs";
import type { NewEventFormState as DraftFormState } from "@/import/draftFormState";
import { ImportPicker } from "./ImportPicker";
import { subscribeOpenedFiles, type OpenedFile } from "./openedFiles";
import { draftFormState, useOpenEventForm } from "./useOpenEventForm";

type Offer = { kind: "form"; state: DraftFormState } | { kind: "picker"; name: string; drafts: EventDraft[] };

/**
 * "opening": the import host asked for the form and waits for a new form page (another location than
 * `from`) to show; "shown": a form it opened, or one the user chose to keep, shows, and the next offer
 * waits until the user leaves it.
 */
type FormHold = { phase: "none" } | { phase: "opening"; from: string } | { phase: "shown" };
const noHold: FormHold = { phase: "none" };

export function ImportHost() {
  const { t } = useTranslation();
  const toast = useToast();
  const navigate = useNavigate();
  const { pathname, key } = useLocation();
  const openForm = useOpenEventForm();
  const onForm = pathname === routePaths.EventForm;

  const [queue, setQueue] = useState<Offer[]>([]);
  const [picker, setPicker] = useState<{ name: string; drafts: EventDraft[] } | null>(null);
  const [asking, setAsking] = useState(false);
  const [hold, setHold] = useState<FormHold>(noHold);
  const [subscribeUrl, setSubscribeUrl] = useState<string | null>(null);

  if (hold.phase === "opening" && onForm && key !== hold.from) setHold({ phase: "shown" });
  if (hold.phase === "shown" && !onForm) setHold(noHold);
  const here = useRef(key);
  useEffect(() => {
    here.current = key;
  }, [key]);

  /** Opens the form now, asking first over typed input; kept input puts the offer first in line. */
  const offerForm = useCallback(
    (state: DraftFormState) => {
      const open = () => {
        setAsking(false);
        setHold({ phase: "opening", from: here.current });
        openForm(state);
      };
      const keep = () => {
        setAsking(false);
        setHold({ phase: "shown" });
        setQueue((waiting) => [{ kind: "form", state }, ...waiting]);
      };
      setAsking(true);
      replaceUnsavedForm(t, open, keep);
    },
    [openForm, t],
  );

  // One offer at a time, and none over a question, a picker or a form the import host opened.
  const busy = asking || picker !== null || hold.phase === "opening" || (hold.phase === "shown" && onForm);
  useEffect(() => {
    if (busy || queue.length === 0) return;
    const [next, ...rest] = queue;
    // eslint-disable-next-line react-hooks/set-state-in-effect -- the line moves on when the page around it frees up
    setQueue(rest);
    if (next!.kind === "picker") setPicker({ name: next!.name, drafts: next!.drafts });
    else offerForm(next!.state);
  }, [busy, queue, offerForm]);

  const takeFile = (file: OpenedFile) => {
    if (!file.ok) {
      const key = file.error === "too_large" ? "integrations.file.tooLarge" : "integrations.file.failed";
      toast.show({ label: t(key, { name: file.name }), variant: "danger" });
      return;
    }
    const { drafts, invitation } = parseIcsFile(file.text);
    if (drafts.length === 0) {
      toast.show({ label: t("integrations.file.empty", { name: file.name }), variant: "warning" });
      return;
    }
    if (invitation)
      toast.show({
        label: t("integrations.file.invitation"),
        description: t("integrations.file.invitationDescription"),
      });
    const offer: Offer =
      drafts.length === 1
        ? { kind: "form", state: draftFormState(drafts[0]!) }
        : { kind: "picker", name: file.name, drafts };
    // A form that was only holding back a line now emptied waits for nobody: this file opens at once.
    if (queue.length === 0 && picker === null && !asking) setHold(noHold);
    setQueue((waiting) => [...waiting, offer]);
  };

  const takeToolLink = (link: ToolLink) => {
    switch (link.kind) {
      case "new-event": {
        const state = draftFormState(link.draft, link.withMeeting);
        // A link asks for the form at once; behind a question it waits its turn first in line.
        if (asking) setQueue((waiting) => [{ kind: "form", state }, ...waiting]);
        else offerForm(state);
        return;
      }
      case "open":
        void navigate(routePaths.Calendars, { state: { date: link.date, view: link.view } });
        return;
      case "availability":
        setTimeout(() => dispatchAppCommand("availability.copy"), 0);
        return;
      case "search":
        void navigate(routePaths.Search, { state: { query: link.query } });
        return;
      case "subscribe":
        setSubscribeUrl(link.url);
        return;
    }
  };

  const latest = useRef({ takeFile, takeToolLink });
  useEffect(() => {
    latest.current = { takeFile, takeToolLink };
  });
  useEffect(() => {
    const removeFiles = subscribeOpenedFiles((file) => latest.current.takeFile(file));
    const removeLinks = toolLinkChannel.subscribe((link) => latest.current.takeToolLink(link));
    return () => {
      removeFiles();
      removeLinks();
    };
  }, []);

  useClipboardSuggestions((draft) => offerForm(draftFormState(draft)));

  return (
    <>
      <ImportPicker
        name={picker?.name ?? ""}
        drafts={picker?.drafts ?? []}
        onChoose={(draft) => {
          setPicker(null);
          offerForm(draftFormState(draft));
        }}
        onClose={() => setPicker(null)}
      />
      <IcsConnectDialog
        url={subscribeUrl ?? ""}
        isOpen={subscribeUrl !== null}
        onClose={() => setSubscribeUrl(null)}
      />
    </>
  );
}
