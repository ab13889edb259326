// Rules of the iCloud and subscription forms. A failed rule carries its catalogue key as the message.
import { z } from "zod";

export const icsNameMaxLength = 100;

// A scheme the service subscribes to, "://", then at least one character and no white space anywhere.
const feedAddressPattern = /^(https|webcals?):\/\/\S+$/i;

export const icloudConnectSchema = z.object({
  email: z.email({ message: "auth.validation.emailInvalid" }),
  app_password: z.string().trim().min(1, { message: "accounts.icloud.passwordRequired" }),
});
export type ICloudConnectInput = z.input<typeof icloudConnectSchema>;
export type ICloudConnectValues = z.output<typeof icloudConnectSchema>;

export const icsConnectSchema = z.object({
  url: z.string().trim().regex(feedAddressPattern, { message: "accounts.ics.urlInvalid" }),
  name: z.string().trim().max(icsNameMaxLength, { message: "accounts.ics.nameTooLong" }),
});
export type IcsConnectInput = z.input<typeof icsConnectSchema>;
export type IcsConnectValues = z.output<typeof icsConnectSchema>;

export type IcsConnectBody = { url: string; name?: string };

/** A subscription without a name is named by the service. */
export function icsConnectBody(values: { url: string; name: string }): IcsConnectBody {
  const url = values.url.trim();
  const name = values.name.trim();
  return name === "" ? { url } : { name, url };
}
