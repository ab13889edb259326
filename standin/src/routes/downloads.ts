// The product site's update feed: "/downloads/latest.json" (the manifest the desktop program checks) and
// the package it names. It answers only when the stand-in was started with a signed package to offer;
// without one the manifest is missing, so a desktop program finds no update.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import type { Ctx, Route, UpdateOffer } from '../http/context.ts';
import { notFound, type Reply } from '../http/reply.ts';
import { page } from '../http/routeTable.ts';

/** The one target the desktop program installs. */
const TARGET = 'linux-x86_64';

function offered(ctx: Ctx): UpdateOffer {
  const offer = ctx.services.update;
  if (!offer) throw notFound();
  return offer;
}

function manifest(ctx: Ctx): Reply {
  const offer = offered(ctx);
  const signature = readFileSync(`${offer.packagePath}.minisig`);
  return {
    status: 200,
    body: {
      version: offer.version,
      notes: offer.notes ?? '',
      pub_date: new Date(ctx.now).toISOString(),
      platforms: {
        [TARGET]: {
          url: `${ctx.services.baseUrl()}/downloads/${encodeURIComponent(basename(offer.packagePath))}`,
          signature: signature.toString('base64'),
        },
      },
    },
  };
}

function packageFile(ctx: Ctx): Reply {
  const offer = offered(ctx);
  if (ctx.params.file !== basename(offer.packagePath)) throw notFound();
  const bytes = readFileSync(offer.packagePath);
  // The length lets the program show how far the download has come.
  return {
    status: 200,
    raw: { contentType: 'application/octet-stream', bytes },
    headers: { 'Content-Length': String(bytes.length) },
  };
}

export const downloadRoutes: readonly Route[] = [
  page('GET', 'downloads/latest.json', manifest),
  page('GET', 'downloads/{file}', packageFile),
];
