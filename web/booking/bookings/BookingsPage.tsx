import { Card, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import { useBookingLinksQuery, useBookingsQuery } from "@/booking/api";
import { formatDate } from "@/core/format";
import { LoadFailedCard, PageContainer, PageHeader, SkeletonGroup, SkeletonText } from "@/core/ui";
import { groupByDay } from "@/booking/model/bookings";
import { BookingCard } from "./BookingCard";

type Scope = "upcoming" | "past";

function routeState(state: unknown): { linkId?: number; title?: string } {
  if (typeof state !== "object" || state === null) return {};
  const { linkId, title } = state as { linkId?: unknown; title?: unknown };
  return {
    ...(typeof linkId === "number" ? { linkId } : {}),
    ...(typeof title === "string" ? { title } : {}),
  };
}

/** "/booking/bookings": every booking, or one link's, upcoming or past, by day. */
export function BookingsPage() {
  const { t } = useTranslation();
  const { linkId, title } = routeState(useLocation().state);
  const [scope, setScope] = useState<Scope>("upcoming");
  const links = useBookingLinksQuery(undefined, { skip: linkId === undefined || title !== undefined });
  const bookings = useBookingsQuery(linkId === undefined ? { scope } : { linkId, scope });
  // The other scope's list is not shown while this one loads.
  const list = bookings.currentData;
  const heading = title ?? links.data?.find((l) => l.id === linkId)?.title ?? t("booking.bookings");

  return (
    <PageContainer>
      <PageHeader title={heading} back />
      <div className="flex flex-col gap-4">
        <ToggleButtonGroup
          aria-label={t("booking.bookings")}
          selectionMode="single"
          disallowEmptySelection
          selectedKeys={[scope]}
          onSelectionChange={(keys) => {
            const [key] = [...keys];
            if (key === "upcoming" || key === "past") setScope(key);
          }}
        >
          <ToggleButton id="upcoming">{t("booking.list.upcoming")}</ToggleButton>
          <ToggleButton id="past">{t("booking.list.past")}</ToggleButton>
        </ToggleButtonGroup>
        {list === undefined && bookings.isError ? (
          <LoadFailedCard error={bookings.error} onRetry={() => void bookings.refetch()} />
        ) : list === undefined ? (
          <SkeletonGroup className="gap-2 rounded-2xl bg-surface p-4">
            <SkeletonText size="lg" width="w-1/3" />
            <SkeletonText size="sm" width="w-1/2" />
          </SkeletonGroup>
        ) : list.length === 0 ? (
          <Card>
            <Card.Content>
              <p className="text-sm text-muted">
                {t(scope === "upcoming" ? "booking.list.emptyUpcoming" : "booking.list.emptyPast")}
              </p>
            </Card.Content>
          </Card>
        ) : (
          groupByDay(list).map((day, index) => (
            <section key={`${day.day.getTime()}-${index}`} className="flex flex-col gap-2">
              <h2 className="text-base font-semibold">
                {formatDate(day.day, { weekday: "long", day: "numeric", month: "long" })}
              </h2>
              {day.bookings.map((booking) => (
                <BookingCard key={booking.id} booking={booking} showLinkTitle={linkId === undefined} />
              ))}
            </section>
          ))
        )}
      </div>
    </PageContainer>
  );
}
