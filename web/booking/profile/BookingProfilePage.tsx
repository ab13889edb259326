import { Button, Card } from "@heroui/react";
import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import {
  useBookingProfileQuery,
  useDeleteAvatarMutation,
  useUpdateBookingProfileMutation,
  useUpdateProfileMutation,
  useUploadAvatarMutation,
} from "@/booking/api";
import { useApiErrorToaster } from "@/core/api";
import {
  LoadFailedCard,
  PageContainer,
  PageHeader,
  PendingContent,
  SkeletonGroup,
  SkeletonText,
} from "@/core/ui";
import { selectUser, useAppSelector } from "@/core/store";
import { useToast } from "@/core/toast";
import { isValidHandle, normalizeHandle } from "@/booking/model/bookingLink";
import { initialsOf } from "@/booking/model/bookings";
import { bookingLimits, defaultAccentColor, profileLimits } from "@/booking/model/limits";
import { FormTextField } from "@/booking/form/FormTextField";
import { AccentPicker } from "./AccentPicker";
import { ImagePickButton } from "./ImagePickButton";
import { ProfileImageEditor } from "./ProfileImageEditor";
import { useImageRequest } from "./useImageActions";

type FieldErrors = Partial<Record<"handle" | "display_name" | "bio" | "accent_color", string>>;

function ProfileSkeleton() {
  return (
    <SkeletonGroup className="gap-4">
      <div className="size-16 rounded-full bg-default" />
      <SkeletonText size="lg" width="w-full" />
      <SkeletonText size="lg" width="w-full" />
      <SkeletonText size="lg" width="w-full" />
    </SkeletonGroup>
  );
}

/** "/booking/profile": the handle, the photo, and what the public booking page shows. */
export function BookingProfilePage() {
  const { t } = useTranslation();
  const toast = useToast();
  const showApiError = useApiErrorToaster();
  const runImage = useImageRequest();
  const user = useAppSelector(selectUser);
  const profile = useBookingProfileQuery();
  const [updateProfile] = useUpdateProfileMutation();
  const [updateBookingProfile] = useUpdateBookingProfileMutation();
  const [uploadAvatar, uploadingAvatar] = useUploadAvatarMutation();
  const [deleteAvatar, deletingAvatar] = useDeleteAvatarMutation();

  const [handle, setHandle] = useState(user?.handle ?? "");
  const [displayName, setDisplayName] = useState("");
  const [bio, setBio] = useState("");
  const [color, setColor] = useState(defaultAccentColor);
  const [errors, setErrors] = useState<FieldErrors>({});
  const [filled, setFilled] = useState(false);
  const [saving, setSaving] = useState(false);

  // Filled from the first profile that arrives; later refreshes leave what the user is editing.
  if (!filled && profile.data) {
    setFilled(true);
    setDisplayName(profile.data.display_name ?? "");
    setBio(profile.data.bio ?? "");
    setColor(profile.data.accent_color || defaultAccentColor);
  }

  const handleInvalid = !isValidHandle(handle);
  const loaded = profile.data !== undefined;

  const save = async () => {
    if (saving || handleInvalid) return;
    setErrors({});
    setSaving(true);
    try {
      const wanted = normalizeHandle(handle);
      if (wanted !== user?.handle) await updateProfile({ handle: wanted }).unwrap();
      if (loaded) {
        await updateBookingProfile({
          accent_color: color,
          bio: bio.trim() === "" ? null : bio.trim(),
          display_name: displayName.trim() === "" ? null : displayName.trim(),
        }).unwrap();
      }
      toast.show({ label: t("booking.profile.saved"), variant: "success" });
    } catch (error) {
      setErrors(showApiError(error).fields);
    } finally {
      setSaving(false);
    }
  };

  const onSubmit = (e: FormEvent) => {
    e.preventDefault();
    void save();
  };

  if (profile.isLoading) {
    return (
      <PageContainer>
        <PageHeader title={t("booking.profile.title")} back />
        <ProfileSkeleton />
      </PageContainer>
    );
  }

  return (
    <PageContainer>
      <PageHeader title={t("booking.profile.title")} back />
      <form className="flex flex-col gap-5" onSubmit={onSubmit} noValidate>
        <div className="flex items-center gap-4">
          {user?.avatar_url ? (
            <img src={user.avatar_url} alt={user.name} className="size-16 rounded-full object-cover" />
          ) : (
            <span
              aria-hidden
              className="flex size-16 items-center justify-center rounded-full bg-default text-xl font-semibold"
            >
              {initialsOf(user?.name ?? "")}
            </span>
          )}
          <div className="flex flex-1 flex-col gap-1">
            <span className="font-medium">{t("booking.profile.photo")}</span>
            <span className="text-sm text-muted">{t("booking.profile.photoHint")}</span>
            <div className="flex flex-wrap gap-2">
              <ImagePickButton
                label={t("booking.profile.changePhoto")}
                kind="avatar"
                pending={uploadingAvatar.isLoading}
                onPick={(file) => void runImage(() => uploadAvatar(file).unwrap())}
              />
              {user?.avatar_url && (
                <Button
                  size="sm"
                  variant="ghost"
                  isDisabled={deletingAvatar.isLoading}
                  onPress={() => {
                    deleteAvatar()
                      .unwrap()
                      .catch(() =>
                        toast.show({ label: t("booking.profile.unavailable"), variant: "default" }),
                      );
                  }}
                >
                  {t("booking.profile.removePhoto")}
                </Button>
              )}
            </div>
          </div>
        </div>

        <FormTextField
          label={t("booking.profile.handle")}
          value={handle}
          onChange={(text) => {
            setHandle(text);
            setErrors(({ handle: _gone, ...rest }) => rest);
          }}
          error={errors.handle}
          descriptionInvalid={handleInvalid}
          description={t("booking.profile.handleHint")}
          maxLength={bookingLimits.handleMax}
          isRequired
          inputProps={{ autoCapitalize: "none", autoCorrect: "off", spellCheck: false }}
        />

        {profile.data && (
          <>
            <FormTextField
              label={t("booking.profile.displayName")}
              value={displayName}
              onChange={setDisplayName}
              error={errors.display_name}
              maxLength={profileLimits.displayName}
              placeholder={user?.name || t("booking.profile.displayNamePlaceholder")}
            />
            <FormTextField
              label={t("booking.profile.bio")}
              value={bio}
              onChange={setBio}
              error={errors.bio}
              maxLength={profileLimits.bio}
              multiline
            />
            <AccentPicker color={color} onChange={setColor} error={errors.accent_color} />
            <Card>
              <Card.Content className="flex flex-col gap-4">
                <ProfileImageEditor kind="cover" url={profile.data.cover_url} />
                <ProfileImageEditor kind="logo" url={profile.data.logo_url} />
              </Card.Content>
            </Card>
          </>
        )}
        {!profile.data && profile.isError && (
          <LoadFailedCard error={profile.error} onRetry={() => void profile.refetch()} />
        )}

        <Button type="submit" className="self-start" isDisabled={saving || handleInvalid}>
          <PendingContent pending={saving}>{t("booking.profile.save")}</PendingContent>
        </Button>
      </form>
    </PageContainer>
  );
}
