import type { ReactNode } from "react";
import { Link } from "react-router";
import { AuthForm, type AuthFormProps } from "./AuthForm";
import { AuthPageFrame } from "./AuthPageFrame";
import { SocialSignInButtons, type SocialSignInButtonsProps } from "./social/SocialSignInButtons";
import type { SocialAuthStart } from "./social/useSocialAuthStart";

export interface AuthEntryPageProps extends Omit<AuthFormProps, "isDisabled"> {
  title: string;
  subtitle: string;
  /** The footer's way to the other entry page: a question, then the link that answers it. */
  switchTo: { prompt: string; to: string; label: string };
  social: SocialAuthStart;
  socialIntent: SocialSignInButtonsProps["intent"];
  /** Shown right under the form. */
  belowForm?: ReactNode;
}

/**
 * Sign-in and registration alike: the form, the browser sign-in buttons under it, the link to the other page.
 * While a browser sign-in is being opened the form cannot be sent.
 */
export function AuthEntryPage({
  title,
  subtitle,
  switchTo,
  social,
  socialIntent,
  belowForm,
  ...form
}: AuthEntryPageProps) {
  return (
    <AuthPageFrame
      title={title}
      subtitle={subtitle}
      footer={
        <>
          <span>{switchTo.prompt}</span>
          <Link to={switchTo.to} className="link font-medium text-accent hover:underline">
            {switchTo.label}
          </Link>
        </>
      }
    >
      <AuthForm {...form} isDisabled={social.busyProvider !== null} />
      {belowForm}
      <SocialSignInButtons busyProvider={social.busyProvider} intent={socialIntent} onPress={social.start} />
    </AuthPageFrame>
  );
}
