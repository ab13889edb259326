// @ts-check
// A throwaway minisign key pair made at test time, and signatures in the pre-hashed form (BLAKE2b-512 of
// the file, signed with Ed25519) with a signed trusted comment, as the updater accepts them.
import { createHash, generateKeyPairSync, randomBytes, sign } from "node:crypto";

/**
 * @typedef {{ publicSetting: string, sign: (data: Buffer, trustedComment?: string) => string }} ThrowawayKey
 * `publicSetting` is the updater's key setting (Base64 of the two-line public key text); `sign` answers
 * the signature file's text.
 */

/** @returns {ThrowawayKey} */
export function throwawayKey() {
  const { publicKey, privateKey } = generateKeyPairSync("ed25519");
  const raw = /** @type {Buffer} */ (publicKey.export({ format: "der", type: "spki" })).subarray(-32);
  const id = randomBytes(8);
  const keyLine = Buffer.concat([Buffer.from("Ed"), id, raw]).toString("base64");
  const publicText = `untrusted comment: minisign public key\n${keyLine}\n`;
  return {
    publicSetting: Buffer.from(publicText).toString("base64"),
    sign(data, trustedComment = `timestamp:${Math.floor(Date.now() / 1000)}`) {
      const digest = createHash("blake2b512").update(data).digest();
      const signature = sign(null, digest, privateKey);
      const line = Buffer.concat([Buffer.from("ED"), id, signature]).toString("base64");
      const global = sign(null, Buffer.concat([signature, Buffer.from(trustedComment)]), privateKey);
      return (
        `untrusted comment: signature from a throwaway key\n${line}\n` +
        `trusted comment: ${trustedComment}\n${global.toString("base64")}\n`
      );
    },
  };
}

/**
 * The update manifest offering `version` for our target.
 * @param {{ version: string, url: string, signature: string }} offer signature: the file's text
 */
export function manifestFor(offer) {
  return JSON.stringify({
    version: offer.version,
    notes: "A newer build",
    pub_date: new Date().toISOString(),
    platforms: {
      "linux-x86_64": { url: offer.url, signature: Buffer.from(offer.signature).toString("base64") },
    },
  });
}
