import { Button } from "@heroui/react";
import { useTranslation } from "react-i18next";
import { useDeleteBookingImageMutation, useUploadBookingImageMutation } from "@/booking/api";
import { ImagePickButton } from "./ImagePickButton";
import { useImageRequest } from "./useImageActions";

/** The cover or the logo of the public page: the current image, an upload and a removal. */
export function ProfileImageEditor({ kind, url }: { kind: "cover" | "logo"; url: string | null }) {
  const { t } = useTranslation();
  const run = useImageRequest();
  const [upload, uploading] = useUploadBookingImageMutation();
  const [remove, removing] = useDeleteBookingImageMutation();
  const label = t(kind === "cover" ? "booking.profile.cover" : "booking.profile.logo");
  return (
    <div className="flex flex-col gap-2" data-profile-image={kind}>
      <span className="text-sm font-medium">{label}</span>
      {url !== null && (
        <img
          src={url}
          alt={label}
          className={
            kind === "cover" ? "h-28 w-full rounded-xl object-cover" : "size-16 rounded-xl object-cover"
          }
        />
      )}
      <div className="flex flex-wrap gap-2">
        <ImagePickButton
          label={t("booking.profile.upload")}
          kind={kind}
          pending={uploading.isLoading}
          onPick={(file) => void run(() => upload({ file, kind }).unwrap())}
        />
        {url !== null && (
          <Button
            size="sm"
            variant="ghost"
            isDisabled={removing.isLoading}
            onPress={() => void run(() => remove(kind).unwrap(), false)}
          >
            {t("booking.profile.remove")}
          </Button>
        )}
      </div>
    </div>
  );
}
