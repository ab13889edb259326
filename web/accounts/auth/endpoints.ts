// The service requests of the sign-in pages, from the shared endpoint group.
export {
  authApi as authPageApi,
  useDesktopOAuthTicketMutation,
  useLoginMutation,
  useRegisterMutation,
  useSendEmailCodeMutation,
  useSendPhoneCodeMutation,
  useSocialRegisterMutation,
  useUpdatePasswordMutation,
} from "../../core/api/endpoints";
export type { OAuthProvider, PasswordBody } from "../../core/api/endpoints";
