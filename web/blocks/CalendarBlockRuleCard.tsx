import { Button, Card, Chip, Switch } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import {
  useDeleteCalendarBlockMutation,
  useUpdateCalendarBlockMutation,
  type CalendarBlockRule,
} from "@/blocks/api";
import { useApiErrorToaster } from "@/core/api";
import { alertDialog, routePaths } from "@/core/shell";
import { useToast } from "@/core/toast";
import { blockCalendarLabel, blockShownTitle } from "./labels";

/** One rule in the list: where from, where to, how the blocks look, its switch and its problem. */
export function CalendarBlockRuleCard({ rule }: { rule: CalendarBlockRule }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const toast = useToast();
  const showError = useApiErrorToaster();
  const [update] = useUpdateCalendarBlockMutation();
  const [remove, removal] = useDeleteCalendarBlockMutation();
  const edit = () => void navigate(routePaths.CalendarBlockForm, { state: { rule } });

  // The cached list shows the new state at once and goes back by itself when the request fails.
  const switchTo = (active: boolean) => void update({ id: rule.id, active }).unwrap().catch(showError);

  const confirmDelete = () =>
    alertDialog.alert(t("calendarBlocks.deleteTitle"), t("calendarBlocks.deleteMessage"), [
      { text: t("settings.cancel"), style: "cancel" },
      {
        text: t("calendarBlocks.delete"),
        style: "destructive",
        onPress: () =>
          void remove(rule.id)
            .unwrap()
            .then(() => toast.show({ label: t("calendarBlocks.deleted"), variant: "success" }), showError),
      },
    ]);

  return (
    <Card data-block-rule={rule.id}>
      <Card.Content className="flex flex-col gap-3">
        <div className="flex items-start gap-3">
          <button
            type="button"
            className="flex min-w-0 flex-1 flex-col rounded-lg text-left focus-visible:outline-2 focus-visible:outline-focus"
            onClick={edit}
          >
            <span className="text-xs text-muted">{t("calendarBlocks.from")}</span>
            <span className="truncate font-medium">{blockCalendarLabel(rule.source, t)}</span>
          </button>
          <Switch isSelected={rule.active} onChange={switchTo}>
            <Switch.Content className="flex items-center gap-2">
              <span className="text-sm">{t("calendarBlocks.active")}</span>
              <Switch.Control>
                <Switch.Thumb />
              </Switch.Control>
            </Switch.Content>
          </Switch>
        </div>
        <div className="flex flex-col">
          <span className="text-xs text-muted">{t("calendarBlocks.to")}</span>
          {rule.targets.map((target) => (
            <span key={`${target.account?.id ?? "gone"}|${target.calendar_id}`} className="truncate text-sm">
              {blockCalendarLabel(target, t)}
            </span>
          ))}
        </div>
        <p className="text-sm text-muted">
          {t("calendarBlocks.showsAs", { title: blockShownTitle(rule, t) })}
        </p>
        {rule.error !== null && (
          <Chip size="sm" color="danger" className="self-start">
            {t(`calendarBlocks.errors.${rule.error}`)}
          </Chip>
        )}
        <div className="flex gap-2">
          <Button size="sm" variant="secondary" onPress={edit}>
            {t("calendarBlocks.edit")}
          </Button>
          <Button size="sm" variant="tertiary" isDisabled={removal.isLoading} onPress={confirmDelete}>
            {t("calendarBlocks.delete")}
          </Button>
        </div>
      </Card.Content>
    </Card>
  );
}
