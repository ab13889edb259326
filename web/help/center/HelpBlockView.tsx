import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ShortcutList } from "@/help/shortcuts/ShortcutList";
import { HelpText } from "./HelpText";
import { helpGotoRoutes, type HelpBlock } from "./model";

export function HelpBlockView({ block, terms }: { block: HelpBlock; terms: readonly string[] }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  switch (block.kind) {
    case "text":
      return (
        <p className="leading-relaxed">
          <HelpText text={block.text} terms={terms} />
        </p>
      );
    case "steps":
      return (
        <ol className="flex list-decimal flex-col gap-1.5 ps-6 leading-relaxed">
          {block.steps.map((step, i) => (
            <li key={i}>
              <HelpText text={step} terms={terms} />
            </li>
          ))}
        </ol>
      );
    case "note":
      return (
        <aside className="rounded-lg border-s-4 border-accent bg-default px-4 py-3 text-sm leading-relaxed">
          <HelpText text={block.text} terms={terms} />
        </aside>
      );
    case "goto":
      return (
        <div>
          <Button variant="secondary" onPress={() => void navigate(helpGotoRoutes[block.target])}>
            {t(`help.goto.${block.target}`)}
          </Button>
        </div>
      );
    case "shortcuts":
      return <ShortcutList />;
  }
}
