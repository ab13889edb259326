// The widgets section of the settings page: the master switch, one card per stored widget (numbered by
// its place in the list) with its four choices, and the add button while fewer than five exist.
import { Button, Label, Switch, ToggleButton, ToggleButtonGroup } from "@heroui/react";
import { useId, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import {
  selectWidgets,
  useAppDispatch,
  useAppSelector,
  widgetAccentColors,
  widgetAccents,
  widgetAdded,
  widgetChanged,
  widgetLayouts,
  widgetModes,
  widgetRemoved,
  widgetsToggled,
  widgetThemes,
  type Widget,
} from "@/core/store";
import { maxWidgets, normalizeWidget } from "./effectiveWidgets";
import { removePlacement } from "./placement";

export interface PickerOption<T extends string> {
  value: T;
  label: string;
  /** Shown instead of the label, which then names the choice for assistive technology. */
  content?: ReactNode;
}

/** A single choice that never becomes empty. */
export function WidgetOptionPicker<T extends string>({
  label,
  options,
  selected,
  onChange,
}: {
  label: string;
  options: readonly PickerOption<T>[];
  selected: T;
  onChange: (value: T) => void;
}) {
  const labelId = useId();
  return (
    <div className="flex flex-col gap-1.5">
      <Label id={labelId}>{label}</Label>
      <ToggleButtonGroup
        aria-labelledby={labelId}
        selectionMode="single"
        disallowEmptySelection
        selectedKeys={[selected]}
        onSelectionChange={(keys) => {
          const [key] = [...keys];
          const option = options.find((o) => o.value === key);
          if (option) onChange(option.value);
        }}
        className="flex-wrap"
      >
        {options.map((option) => (
          <ToggleButton
            key={option.value}
            id={option.value}
            size="sm"
            {...(option.content ? { "aria-label": option.label } : {})}
          >
            {option.content ?? option.label}
          </ToggleButton>
        ))}
      </ToggleButtonGroup>
    </div>
  );
}

export function WidgetSettingsCard({ widget, index }: { widget: Widget; index: number }) {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const change = (changes: Partial<Omit<Widget, "id">>) =>
    dispatch(widgetChanged({ id: widget.id, changes }));
  const shown = normalizeWidget(widget);
  return (
    <section
      aria-label={t("widgets.name", { number: index + 1 })}
      className="border-separator flex flex-col gap-3 rounded-xl border p-4"
    >
      <div className="flex items-center justify-between gap-2">
        <h3 className="font-medium">{t("widgets.name", { number: index + 1 })}</h3>
        <Button
          size="sm"
          variant="ghost"
          onPress={() => {
            removePlacement(widget.id);
            dispatch(widgetRemoved(widget.id));
          }}
        >
          {t("widgets.remove")}
        </Button>
      </div>
      <WidgetOptionPicker
        label={t("widgets.mode.label")}
        options={widgetModes.map((value) => ({ value, label: t(`widgets.mode.${value}`) }))}
        selected={shown.mode}
        onChange={(mode) => change({ mode })}
      />
      <WidgetOptionPicker
        label={t("widgets.layout.label")}
        options={widgetLayouts.map((value) => ({ value, label: t(`widgets.layout.${value}`) }))}
        selected={shown.layout}
        onChange={(layout) => change({ layout })}
      />
      <WidgetOptionPicker
        label={t("widgets.theme.label")}
        options={widgetThemes.map((value) => ({ value, label: t(`widgets.theme.${value}`) }))}
        selected={shown.theme}
        onChange={(theme) => change({ theme })}
      />
      <WidgetOptionPicker
        label={t("widgets.accent.label")}
        options={widgetAccents.map((value) => ({
          value,
          label: t(`widgets.accent.${value}`),
          content: (
            <span
              aria-hidden
              className={`block size-5 rounded-full ${
                shown.accent === value ? "ring-foreground ring-2 ring-offset-2" : ""
              }`}
              style={{ backgroundColor: widgetAccentColors[value] }}
            />
          ),
        }))}
        selected={shown.accent}
        onChange={(accent) => change({ accent })}
      />
    </section>
  );
}

export function WidgetsSettings() {
  const { t } = useTranslation();
  const dispatch = useAppDispatch();
  const { enabled, widgets } = useAppSelector(selectWidgets);
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-1">
        <h2 className="text-sm font-semibold text-muted uppercase">{t("widgets.title")}</h2>
        <p className="text-muted text-sm">{t("widgets.hint")}</p>
      </div>
      <Switch isSelected={enabled} onChange={(on) => dispatch(widgetsToggled(on))}>
        <Switch.Content className="flex w-full items-center gap-3">
          <span className="flex min-w-0 flex-1 flex-col">
            <span>{t("widgets.enabled.title")}</span>
            <span className="text-muted text-xs">{t("widgets.enabled.description")}</span>
          </span>
          <Switch.Control>
            <Switch.Thumb />
          </Switch.Control>
        </Switch.Content>
      </Switch>
      {enabled ? (
        <>
          {widgets.map((widget, index) => (
            <WidgetSettingsCard key={widget.id} widget={widget} index={index} />
          ))}
          {widgets.length < maxWidgets ? (
            <Button variant="secondary" className="self-start" onPress={() => dispatch(widgetAdded())}>
              {t("widgets.add")}
            </Button>
          ) : null}
          <p className="text-muted text-sm">{t("widgets.dropHint")}</p>
        </>
      ) : null}
    </div>
  );
}
