// The product site's update feed: "/downloads/latest.json" (the manifest the desktop program checks) and
// the package it names. Served only when the stand-in was started with a signed package to offer; without
// one the manifest is missing, so a desktop program finds no update.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import type { RouteTable } from '../http/context.ts';
import { notFound } from '../http/reply.ts';

export interface UpdateOffer {
  version: string;
  /** The package file; its minisign signature is the file beside it with ".minisig" appended. */
  packagePath: string;
  notes?: string;
}

/** The one target the desktop program installs. */
const TARGET = 'linux-x86_64';

export function registerDownloadRoutes(r: RouteTable, offer: UpdateOffer | null): void {
  const file = offer ? basename(offer.packagePath) : '';
  r.page('GET', 'downloads/latest.json', (ctx) => {
    if (!offer) throw notFound();
    const signature = readFileSync(`${offer.packagePath}.minisig`);
    return {
      status: 200,
      body: {
        version: offer.version,
        notes: offer.notes ?? '',
        pub_date: new Date(ctx.now).toISOString(),
        platforms: {
          [TARGET]: {
            url: `${ctx.services.baseUrl()}/downloads/${encodeURIComponent(file)}`,
            signature: signature.toString('base64'),
          },
        },
      },
    };
  });
  r.page('GET', 'downloads/{file}', (ctx) => {
    if (!offer || ctx.params.file !== file) throw notFound();
    const bytes = readFileSync(offer.packagePath);
    // The length lets the program show how far the download has come.
    return {
      status: 200,
      raw: { contentType: 'application/octet-stream', bytes },
      headers: { 'Content-Length': String(bytes.length) },
    };
  });
}
