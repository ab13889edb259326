// The service requests of the sign-in pages. Injected without overriding, so the shared endpoint group
// takes precedence wherever it defines the same names first.
import { api } from "../../core/api";
import type { ApiEnvelope } from "../../core/api";
import type { AuthResponse, SessionUser } from "../../core/session";

export type OAuthProvider = "google" | "microsoft";

export interface LoginBody {
  email: string;
  password: string;
  device_name: string;
}

interface PasswordFields {
  name: string;
  email: string;
  password: string;
  password_confirmation: string;
  device_name: string;
}
export type RegisterBody = PasswordFields & ({ email_code: string } | { phone: string; phone_code: string });

export interface SocialRegisterBody {
  provider: OAuthProvider;
  id_token: string;
  device_name: string;
  phone?: string;
  phone_code?: string;
}

export interface PasswordBody {
  password: string;
  password_confirmation: string;
  current_password?: string;
}

export interface OAuthTicketBody {
  intent: "connect" | "link";
  provider: OAuthProvider;
}

const data = <T>(response: ApiEnvelope<T>): T => response.data;

export const authPageApi = api.injectEndpoints({
  overrideExisting: false,
  endpoints: (build) => ({
    login: build.mutation<AuthResponse, LoginBody>({
      query: (body) => ({ url: "auth/login", method: "POST", body }),
      transformResponse: data<AuthResponse>,
    }),
    register: build.mutation<AuthResponse, RegisterBody>({
      query: (body) => ({ url: "auth/register", method: "POST", body }),
      transformResponse: data<AuthResponse>,
    }),
    sendEmailCode: build.mutation<unknown, { email: string }>({
      query: (body) => ({ url: "auth/email/code", method: "POST", body }),
    }),
    sendPhoneCode: build.mutation<unknown, { channel: "sms" | "whatsapp"; phone: string }>({
      query: (body) => ({ url: "auth/phone/code", method: "POST", body }),
    }),
    socialRegister: build.mutation<AuthResponse, SocialRegisterBody>({
      query: ({ provider, ...body }) => ({
        url: `auth/social/${encodeURIComponent(provider)}/register`,
        method: "POST",
        body,
      }),
      transformResponse: data<AuthResponse>,
    }),
    updatePassword: build.mutation<SessionUser, PasswordBody>({
      query: (body) => ({ url: "me/password", method: "PUT", body }),
      transformResponse: data<SessionUser>,
      invalidatesTags: ["LinkedAccounts", "Me"],
    }),
    desktopOAuthTicket: build.mutation<{ url: string }, OAuthTicketBody>({
      query: (body) => ({ url: "me/desktop-oauth-ticket", method: "POST", body }),
      transformResponse: data<{ url: string }>,
    }),
  }),
});

export const {
  useLoginMutation,
  useRegisterMutation,
  useSendEmailCodeMutation,
  useSendPhoneCodeMutation,
  useSocialRegisterMutation,
  useUpdatePasswordMutation,
  useDesktopOAuthTicketMutation,
} = authPageApi;
