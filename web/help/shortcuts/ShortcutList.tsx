import { Fragment } from "react";
import { useTranslation } from "react-i18next";
import { KeyCap } from "./KeyCap";
import { platformKeys, shortcutGroups, shortcutTable, type ShortcutAlternative } from "./shortcutTable";

function Alternative({ steps }: { steps: ShortcutAlternative }) {
  const { t } = useTranslation();
  return (
    <span className="inline-flex items-center gap-1">
      {steps.map((step, i) => (
        <Fragment key={i}>
          {i > 0 && <span className="text-xs text-muted">{t("shortcuts.then")}</span>}
          <KeyCap keys={step} />
        </Fragment>
      ))}
    </span>
  );
}

/** Every shortcut of the table by group, with this platform's keys. */
export function ShortcutList() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-5">
      {shortcutGroups.map((group) => (
        <section key={group} aria-labelledby={`shortcut-group-${group}`} className="flex flex-col gap-2">
          <h3 id={`shortcut-group-${group}`} className="text-sm font-semibold">
            {t(`shortcuts.groups.${group}`)}
          </h3>
          <dl className="flex flex-col gap-2">
            {shortcutTable
              .filter((entry) => entry.group === group)
              .map((entry) => (
                <div key={entry.id} className="flex items-center justify-between gap-4 text-sm">
                  <dt>{t(entry.label)}</dt>
                  <dd className="flex flex-wrap items-center justify-end gap-1">
                    {platformKeys(entry).map((alternative, i) => (
                      <Fragment key={i}>
                        {i > 0 && <span className="text-xs text-muted">{t("shortcuts.or")}</span>}
                        <Alternative steps={alternative} />
                      </Fragment>
                    ))}
                  </dd>
                </div>
              ))}
          </dl>
        </section>
      ))}
    </div>
  );
}
