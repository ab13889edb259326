import { Button } from "@heroui/react";
import { useRef } from "react";
import { PendingContent } from "@/core/ui";
import { imageTypes } from "@/booking/model/limits";

export interface ImagePickButtonProps {
  label: string;
  /** Which image the picker is for, named on its input for tests and tools. */
  kind: "avatar" | "cover" | "logo";
  pending: boolean;
  onPick: (file: File) => void;
}

/** A button that opens the file picker for a PNG, JPEG or WebP image and hands on the picked file. */
export function ImagePickButton({ label, kind, pending, onPick }: ImagePickButtonProps) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <input
        ref={input}
        type="file"
        accept={imageTypes}
        hidden
        data-image-input={kind}
        onChange={(event) => {
          const file = event.target.files?.[0];
          // Emptied after each pick, so the same file can be picked again.
          event.target.value = "";
          if (file) onPick(file);
        }}
      />
      <Button size="sm" variant="secondary" isDisabled={pending} onPress={() => input.current?.click()}>
        <PendingContent pending={pending}>{label}</PendingContent>
      </Button>
    </>
  );
}
