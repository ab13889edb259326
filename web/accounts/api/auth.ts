// Sign-in, registration, linked sign-ins, the biometric credential and account deletion.
import { api } from "@/core/api/api";
import type { AnswerBody } from "@/core/api/types";
import type { AuthResponse, SessionUser } from "@/core/session";
import type { BiometricEnrolment, DesktopExchangeResult, LinkedAccounts, OAuthProvider } from "./types";
import { seg, unwrap } from "@/core/api/endpointHelpers";

export type SocialBody = { id_token: string; device_name: string; phone?: string; phone_code?: string };

export type RegisterBody = {
  name: string;
  email: string;
  password: string;
  password_confirmation: string;
  device_name: string;
} & ({ email_code: string } | { phone: string; phone_code: string });

export type DeleteAccountBody =
  { code: string } | { biometric_credential_id: number; biometric_secret: string };

export type PasswordBody = { password: string; password_confirmation: string; current_password?: string };

export const authApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    biometricLogin: build.mutation<
      AuthResponse,
      { credential_id: number; device_name: string; secret: string }
    >({
      query: (body) => ({ url: "auth/biometric/login", method: "POST", body }),
      transformResponse: unwrap<AuthResponse>,
    }),
    desktopOAuthExchange: build.mutation<DesktopExchangeResult, { code: string; device_name: string }>({
      query: (body) => ({ url: "auth/desktop/exchange", method: "POST", body }),
      transformResponse: unwrap<DesktopExchangeResult>,
    }),
    desktopOAuthTicket: build.mutation<
      { url: string },
      { intent: "connect" | "link"; provider: OAuthProvider }
    >({
      query: (body) => ({ url: "me/desktop-oauth-ticket", method: "POST", body }),
      transformResponse: unwrap<{ url: string }>,
    }),
    disableBiometric: build.mutation<AnswerBody, number>({
      query: (id) => ({ url: `me/biometric-credentials/${seg(id)}`, method: "DELETE" }),
    }),
    enableBiometric: build.mutation<BiometricEnrolment, { device_name: string }>({
      query: (body) => ({ url: "me/biometric-credentials", method: "POST", body }),
      transformResponse: unwrap<BiometricEnrolment>,
    }),
    linkAccount: build.mutation<unknown, Record<string, unknown>>({
      query: (body) => ({ url: "me/linked-accounts", method: "POST", body }),
      transformResponse: unwrap<unknown>,
      invalidatesTags: ["LinkedAccounts"],
    }),
    linkedAccounts: build.query<LinkedAccounts, void>({
      query: () => "me/linked-accounts",
      transformResponse: unwrap<LinkedAccounts>,
      providesTags: ["LinkedAccounts"],
    }),
    login: build.mutation<AuthResponse, { email: string; password: string; device_name: string }>({
      query: (body) => ({ url: "auth/login", method: "POST", body }),
      transformResponse: unwrap<AuthResponse>,
    }),
    deleteAccount: build.mutation<AnswerBody, DeleteAccountBody>({
      query: (body) => ({ url: "me", method: "DELETE", body }),
    }),
    sendDeletionCode: build.mutation<AnswerBody, { channel?: string }>({
      query: (body) => ({ url: "me/deletion/code", method: "POST", body }),
    }),
    register: build.mutation<AuthResponse, RegisterBody>({
      query: (body) => ({ url: "auth/register", method: "POST", body }),
      transformResponse: unwrap<AuthResponse>,
    }),
    sendEmailCode: build.mutation<AnswerBody, { email: string }>({
      query: (body) => ({ url: "auth/email/code", method: "POST", body }),
    }),
    sendPhoneCode: build.mutation<AnswerBody, { channel: "sms" | "whatsapp"; phone: string }>({
      query: (body) => ({ url: "auth/phone/code", method: "POST", body }),
    }),
    socialLogin: build.mutation<AuthResponse, { provider: OAuthProvider } & SocialBody>({
      query: ({ provider, ...body }) => ({ url: `auth/social/${seg(provider)}/login`, method: "POST", body }),
      transformResponse: unwrap<AuthResponse>,
    }),
    socialRegister: build.mutation<AuthResponse, { provider: OAuthProvider } & SocialBody>({
      query: ({ provider, ...body }) => ({
        url: `auth/social/${seg(provider)}/register`,
        method: "POST",
        body,
      }),
      transformResponse: unwrap<AuthResponse>,
    }),
    unlinkAccount: build.mutation<AnswerBody, OAuthProvider>({
      query: (provider) => ({ url: `me/linked-accounts/${seg(provider)}`, method: "DELETE" }),
      invalidatesTags: ["LinkedAccounts"],
    }),
    updatePassword: build.mutation<SessionUser, PasswordBody>({
      query: (body) => ({ url: "me/password", method: "PUT", body }),
      transformResponse: unwrap<SessionUser>,
      invalidatesTags: ["LinkedAccounts", "Me"],
    }),
  }),
});

export const {
  useBiometricLoginMutation,
  useDesktopOAuthExchangeMutation,
  useDesktopOAuthTicketMutation,
  useDisableBiometricMutation,
  useEnableBiometricMutation,
  useLinkAccountMutation,
  useLinkedAccountsQuery,
  useLoginMutation,
  useDeleteAccountMutation,
  useSendDeletionCodeMutation,
  useRegisterMutation,
  useSendEmailCodeMutation,
  useSendPhoneCodeMutation,
  useSocialLoginMutation,
  useSocialRegisterMutation,
  useUnlinkAccountMutation,
  useUpdatePasswordMutation,
} = authApi;
