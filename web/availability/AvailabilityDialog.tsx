import { skipToken } from "@reduxjs/toolkit/query";
import { Button, ComboBox, Input, Label, ListBox, Modal, Spinner, TextField } from "@heroui/react";
import { useId, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAvailabilityQuery } from "@/availability/api";
import { useBookingLinksQuery } from "@/booking";
import { activeTimeZone, formatDuration, zoneNow } from "@/core/time";
import { useToast } from "@/core/toast";
import { formatAvailabilityText } from "./formatAvailabilityText";
import {
  availabilityFormats,
  availabilityRanges,
  bufferChoices,
  minSlotChoices,
  validWorkingHours,
} from "./options";
import { availabilityRequest, openingMinute } from "./request";
import { LoadFailedCard, SingleChoice, SwitchRow } from "@/core/ui";
import { useAvailabilityOptions } from "./useAvailabilityOptions";
import { availabilityZoneLabel, recipientZones } from "./zoneLabel";

// Not stored: they start afresh with each window and keep the last choice while it lives.
const windowChoices: { zone: string | null; addBooking: boolean } = { zone: null, addBooking: false };

/** For tests: the choices a newly loaded window starts with. */
export function forgetWindowChoices(): void {
  windowChoices.zone = null;
  windowChoices.addBooking = false;
}

/** One end of the working hours; both ends show as invalid while the pair is. */
function HourInput({
  label,
  value,
  isInvalid,
  onChange,
}: {
  label: string;
  value: string;
  isInvalid: boolean;
  onChange: (time: string) => void;
}) {
  return (
    <TextField className="w-32" type="time" value={value} isInvalid={isInvalid} onChange={onChange}>
      <Label>{label}</Label>
      <Input step={60} />
    </TextField>
  );
}

export interface AvailabilityDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

/**
 * "Copy my availability": the user's free time as a text for a message, in the recipient's zone. Created
 * once with the main window's frame; the command centre opens it for the "availability.copy" command.
 */
export function AvailabilityDialog({ isOpen, onClose }: AvailabilityDialogProps) {
  const { t, i18n } = useTranslation();
  const toast = useToast();
  const previewLabel = useId();
  const [openedAt, setOpenedAt] = useState(() => openingMinute(zoneNow()));
  const [wasOpen, setWasOpen] = useState(isOpen);
  const [options, update] = useAvailabilityOptions();
  const [zone, setZone] = useState(() => (windowChoices.zone ??= activeTimeZone()));
  const [addBooking, setAddBooking] = useState(windowChoices.addBooking);
  // Hundreds of zone labels, each with formatters of its own: built when the dialog opens, not at mount.
  const zones = useMemo(() => (isOpen ? recipientZones(zone) : []), [isOpen, zone]);

  // Each opening asks from its own minute.
  if (isOpen !== wasOpen) {
    setWasOpen(isOpen);
    if (isOpen) setOpenedAt(openingMinute(zoneNow()));
  }

  const request = isOpen ? availabilityRequest(options, openedAt) : null;
  const free = useAvailabilityQuery(request ?? skipToken);
  const links = useBookingLinksQuery(undefined, { skip: !isOpen });
  const link = links.data?.find((l) => l.active && l.bookable);
  const hoursValid = validWorkingHours(options.workFrom, options.workTo);
  // The last answer stays shown while a changed option is asked again; with nothing to ask, none is.
  const slots = request === null || free.isError ? undefined : free.data?.slots;

  const text =
    slots === undefined
      ? ""
      : formatAvailabilityText({
          slots,
          zone,
          format: options.format,
          language: i18n.language,
          texts: {
            heading: t("availability.text.heading", { zone: availabilityZoneLabel(zone) }),
            empty: t("availability.text.empty"),
            booking: addBooking && link ? t("availability.text.booking", { url: link.url }) : undefined,
          },
        });

  const copy = () =>
    // Through a promise, so a web view without the clipboard interface is a refusal, not a throw.
    Promise.resolve()
      .then(() => navigator.clipboard.writeText(text))
      .then(
        () => {
          toast.show({ label: t("availability.copied"), variant: "success" });
          onClose();
        },
        () => toast.show({ label: t("common.unknownError"), variant: "danger" }),
      );

  let preview: ReactNode = text;
  if (free.isError) preview = <LoadFailedCard error={free.error} onRetry={() => void free.refetch()} />;
  else if (free.isLoading) preview = <Spinner size="sm" aria-label={t("common.loading")} />;

  return (
    <Modal.Backdrop isOpen={isOpen} onOpenChange={(open) => !open && onClose()}>
      <Modal.Container size="lg" scroll="inside">
        <Modal.Dialog>
          <Modal.CloseTrigger />
          <Modal.Header className="flex flex-col gap-1">
            <Modal.Heading>{t("availability.title")}</Modal.Heading>
            <p className="text-sm text-muted">{t("availability.description")}</p>
          </Modal.Header>
          <Modal.Body className="flex flex-col gap-5">
            <SingleChoice
              label={t("availability.range")}
              choices={availabilityRanges}
              value={options.range}
              labelOf={(range) => t(`availability.ranges.${range}`)}
              onChange={(range) => update({ range })}
            />
            <div className="flex flex-wrap gap-5">
              <SingleChoice
                label={t("availability.minSlot")}
                choices={minSlotChoices}
                value={options.minMinutes}
                labelOf={(minutes) => t(`availability.minutes.${minutes}`)}
                onChange={(minMinutes) => update({ minMinutes })}
              />
              <SingleChoice
                label={t("availability.buffer")}
                choices={bufferChoices}
                value={options.buffer}
                labelOf={(minutes) => (minutes === 0 ? t("availability.noBuffer") : formatDuration(minutes))}
                onChange={(buffer) => update({ buffer })}
              />
            </div>
            <div className="flex flex-col gap-3">
              <SwitchRow
                isSelected={options.workingHoursOnly}
                onChange={(workingHoursOnly) => update({ workingHoursOnly })}
              >
                {t("availability.workingHours")}
              </SwitchRow>
              {options.workingHoursOnly && (
                <>
                  <div className="flex gap-3">
                    <HourInput
                      label={t("availability.from")}
                      value={options.workFrom}
                      isInvalid={!hoursValid}
                      onChange={(workFrom) => update({ workFrom })}
                    />
                    <HourInput
                      label={t("availability.to")}
                      value={options.workTo}
                      isInvalid={!hoursValid}
                      onChange={(workTo) => update({ workTo })}
                    />
                  </div>
                  {!hoursValid && (
                    <p role="alert" className="text-sm text-danger">
                      {t("availability.hoursInvalid")}
                    </p>
                  )}
                </>
              )}
            </div>
            <ComboBox
              fullWidth
              menuTrigger="input"
              selectedKey={zone}
              onSelectionChange={(key) => {
                if (key === null) return;
                windowChoices.zone = String(key);
                setZone(String(key));
              }}
              defaultItems={zones.map((id) => ({ id, label: availabilityZoneLabel(id) }))}
            >
              <Label>{t("availability.recipientZone")}</Label>
              <ComboBox.InputGroup>
                <Input placeholder={t("timeZone.search")} />
                <ComboBox.Trigger />
              </ComboBox.InputGroup>
              <ComboBox.Popover>
                <ListBox>
                  {(item: { id: string; label: string }) => (
                    <ListBox.Item id={item.id} textValue={item.label}>
                      {item.label}
                      <ListBox.ItemIndicator />
                    </ListBox.Item>
                  )}
                </ListBox>
              </ComboBox.Popover>
            </ComboBox>
            <SingleChoice
              label={t("availability.format")}
              choices={availabilityFormats}
              value={options.format}
              labelOf={(format) => t(`availability.formats.${format}`)}
              onChange={(format) => update({ format })}
            />
            {link && (
              <SwitchRow
                isSelected={addBooking}
                onChange={(on) => {
                  windowChoices.addBooking = on;
                  setAddBooking(on);
                }}
              >
                {t("availability.addBookingLink")}
              </SwitchRow>
            )}
            <div className="flex flex-col gap-2">
              <span id={previewLabel} className="text-sm font-medium">
                {t("availability.preview")}
              </span>
              <div
                role="status"
                aria-live="polite"
                aria-labelledby={previewLabel}
                aria-busy={free.isFetching}
                data-availability-preview
                className="min-h-16 whitespace-pre-wrap rounded-lg bg-default p-3 text-sm"
              >
                {preview}
              </div>
            </div>
          </Modal.Body>
          <Modal.Footer>
            <Button variant="tertiary" onPress={onClose}>
              {t("availability.cancel")}
            </Button>
            <Button isDisabled={text === "" || free.isFetching} onPress={() => void copy()}>
              {t("availability.copy")}
            </Button>
          </Modal.Footer>
        </Modal.Dialog>
      </Modal.Container>
    </Modal.Backdrop>
  );
}
