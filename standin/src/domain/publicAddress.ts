// Addresses the service would fetch or call (a webhook, a subscribed feed): only a public host will do.
// A loopback, link-local or private address would let a user point the service at machines of its own
// network, and a name with user info in it hides the real host from whoever reads the address.
import { isIP } from 'node:net';

export type AddressFault = 'pattern' | 'privateAddress';

/**
 * Why the service must not reach this address, or null when it may. `schemes` are the ones allowed
 * (lower case, without the colon). Names are not resolved here: the service checks the address it
 * resolves to again when it connects.
 */
export function addressFault(address: string, schemes: readonly string[]): AddressFault | null {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return 'pattern';
  }
  if (!schemes.includes(url.protocol.slice(0, -1).toLowerCase()) || !url.hostname) return 'pattern';
  if (url.username || url.password) return 'privateAddress';
  const host = url.hostname
    .toLowerCase()
    .replace(/^\[|\]$/g, '')
    .replace(/\.$/, '');
  if (host === 'localhost' || host.endsWith('.localhost')) return 'privateAddress';
  return isIP(host) && !publicIp(host) ? 'privateAddress' : null;
}

function publicIp(ip: string): boolean {
  if (isIP(ip) === 4) return publicIpv4(ip.split('.').map(Number));
  const words = ipv6Words(ip);
  // An IPv4 address written as IPv6 (::ffff:a.b.c.d) is that address.
  if (words.slice(0, 5).every((w) => w === 0) && words[5] === 0xffff)
    return publicIpv4([words[6]! >> 8, words[6]! & 0xff, words[7]! >> 8, words[7]! & 0xff]);
  if (words.every((w, i) => w === 0 || (i === 7 && w === 1))) return false; // :: and ::1
  const first = words[0]!;
  if ((first & 0xfe00) === 0xfc00) return false; // unique local fc00::/7
  if ((first & 0xffc0) === 0xfe80) return false; // link-local fe80::/10
  if ((first & 0xff00) === 0xff00) return false; // multicast
  return true;
}

function publicIpv4([a, b]: number[]): boolean {
  if (a === 0 || a === 10 || a === 127) return false;
  if (a === 169 && b === 254) return false; // link-local
  if (a === 172 && b! >= 16 && b! <= 31) return false;
  if (a === 192 && b === 168) return false;
  if (a === 100 && b! >= 64 && b! <= 127) return false; // shared address space
  return a! < 224; // multicast and reserved
}

/** The eight 16-bit words of an IPv6 address (one in a URL's normalised form). */
function ipv6Words(ip: string): number[] {
  let text = ip;
  const v4 = /(\d+)\.(\d+)\.(\d+)\.(\d+)$/.exec(text);
  if (v4) {
    const [a, b, c, d] = v4.slice(1).map(Number) as [number, number, number, number];
    text = `${text.slice(0, v4.index)}${((a << 8) | b).toString(16)}:${((c << 8) | d).toString(16)}`;
  }
  const [head, tail] = text.split('::') as [string, string | undefined];
  const part = (s: string | undefined) => (s ? s.split(':').map((w) => parseInt(w, 16)) : []);
  const front = part(head);
  const back = part(tail);
  return tail === undefined ? front : [...front, ...Array(8 - front.length - back.length).fill(0), ...back];
}
