// The JSON snapshot on disk: written whole to a temporary file and renamed over the old one, so a crash
// mid-write never leaves a torn file. An unreadable snapshot is kept aside, never overwritten.
import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { isRecord } from '../validate.ts';
import { digest } from '../auth/secrets.ts';
import type { Db, User } from './model.ts';
import { emptyDb } from './model.ts';

export type LoadResult =
  { kind: 'missing' } | { kind: 'loaded'; db: Db } | { kind: 'unreadable'; keptAs: string };

export function loadSnapshot(path: string): LoadResult {
  if (!existsSync(path)) return { kind: 'missing' };
  try {
    const parsed: unknown = JSON.parse(readFileSync(path, 'utf8'));
    if (!isRecord(parsed) || parsed.version !== 1) throw new Error('not a snapshot of this version');
    const base = emptyDb();
    for (const key of Object.keys(base) as (keyof Db)[]) {
      const value = parsed[key];
      if (value === undefined) continue;
      if (Array.isArray(base[key]) !== Array.isArray(value) || typeof base[key] !== typeof value)
        throw new Error(`field ${key} has the wrong type`);
    }
    const db: Db = { ...base, ...(parsed as Partial<Db>) };
    db.users = db.users.map(withoutPlainFeedToken);
    return { kind: 'loaded', db };
  } catch {
    const keptAs = `${path}.unreadable-${Date.now()}`;
    renameSync(path, keptAs);
    return { kind: 'unreadable', keptAs };
  }
}

export function saveSnapshot(path: string, db: Db): void {
  mkdirSync(dirname(path), { recursive: true });
  const temp = `${path}.${process.pid}.tmp`;
  writeFileSync(temp, JSON.stringify(db), { mode: 0o600 });
  renameSync(temp, path);
}

/** Earlier snapshots kept the private feed token itself; only its digest stays. */
function withoutPlainFeedToken(user: User): User {
  const { feed_token: plain, ...rest } = user as User & { feed_token?: unknown };
  if (typeof plain !== 'string' || rest.feed_token_hash)
    return { ...rest, feed_token_hash: rest.feed_token_hash ?? null };
  return { ...rest, feed_token_hash: digest(plain) };
}
