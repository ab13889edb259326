import { Button, Card, Chip, Label, Switch } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useUpdateBookingLinkMutation, type BookingLink } from "@/booking/api";
import { type CalendarAccount } from "@/accounts";
import { useApiErrorToaster } from "@/core/api";
import { formatDuration } from "@/core/format";
import { openExternalUrl } from "@/core/host";
import { routePaths } from "@/core/shell";
import { notBookableReason } from "@/booking/model/pageProblems";
import { useCopyText } from "./useCopyText";

export interface BookingLinkCardProps {
  link: BookingLink;
  /** Undefined while the accounts load. */
  accounts: readonly CalendarAccount[] | undefined;
}

/** One link: its name, length and bookings, the active switch, why it can't be booked, and its actions. */
export function BookingLinkCard({ link, accounts }: BookingLinkCardProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const copy = useCopyText();
  const showApiError = useApiErrorToaster();
  const [updateLink] = useUpdateBookingLinkMutation();
  const reason = notBookableReason(link, accounts);
  const edit = () => void navigate(routePaths.BookingLinkForm, { state: { link } });

  return (
    <Card data-booking-link={link.slug}>
      <Card.Content className="flex flex-col gap-3">
        <div className="flex items-start gap-3">
          <div className="flex min-w-0 flex-1 flex-col items-start gap-1">
            <button type="button" className="text-start text-lg font-semibold hover:underline" onClick={edit}>
              {link.title}
            </button>
            <span className="text-sm text-muted">
              {formatDuration(link.duration_minutes)} ·{" "}
              {t("booking.upcoming", { count: link.upcoming_bookings ?? 0 })}
            </span>
            {reason && (
              <Chip size="sm" color={reason === "inactive" ? "default" : "warning"}>
                {t(`booking.notBookable.${reason}`)}
              </Chip>
            )}
          </div>
          <Switch
            isSelected={link.active}
            onChange={(active) => {
              updateLink({ id: link.id, active }).unwrap().catch(showApiError);
            }}
          >
            <Switch.Content>
              <Label>{t("booking.active")}</Label>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
            </Switch.Content>
          </Switch>
        </div>
        <div className="flex flex-wrap gap-2">
          <Button
            size="sm"
            variant="secondary"
            onPress={() => void copy(t("booking.shareLinkMessage", { title: link.title, url: link.url }))}
          >
            {t("booking.share")}
          </Button>
          <Button
            size="sm"
            variant="secondary"
            onPress={() =>
              void navigate(routePaths.Bookings, { state: { linkId: link.id, title: link.title } })
            }
          >
            {t("booking.seeBookings")}
          </Button>
          <Button size="sm" variant="secondary" onPress={edit}>
            {t("booking.form.editTitle")}
          </Button>
          <Button size="sm" variant="ghost" onPress={() => void openExternalUrl(link.url)}>
            {t("booking.openInBrowser")}
          </Button>
        </div>
      </Card.Content>
    </Card>
  );
}
