// The service's data and how a request changes it: every request that writes works on a copy that
// replaces the data (and is saved to the snapshot) only when the request commits, so a refused request
// leaves nothing half done.
import type { BlobStore } from './blobs.ts';
import type { Db, Media } from './model.ts';
import { loadSnapshot, saveSnapshot } from './snapshot.ts';

export interface Transaction {
  /** The data the request works on: a copy when it writes, the data itself when it only reads. */
  readonly db: Db;
  /** Work to do once the changes are in (consuming a code, say), skipped when they are dropped. */
  afterCommit(fn: () => void): void;
  commit(): void;
}

export class Store {
  private constructor(
    private db: Db,
    private readonly snapshotPath: string | null,
  ) {}

  /**
   * The snapshot's data, else what `fresh` makes; an unreadable snapshot is kept aside and told to `log`.
   * Pictures that an earlier snapshot held inside the data move to `blobs`.
   */
  static open(
    snapshotPath: string | null,
    fresh: () => Db,
    log: (line: string) => void,
    blobs: BlobStore,
  ): Store {
    const loaded = snapshotPath ? loadSnapshot(snapshotPath) : { kind: 'missing' as const };
    if (loaded.kind === 'loaded') {
      const store = new Store(loaded.db, snapshotPath);
      if (movePicturesOut(loaded.db, blobs)) store.persist();
      return store;
    }
    if (loaded.kind === 'unreadable') log(`snapshot could not be read; kept as ${loaded.keptAs}`);
    return new Store(fresh(), snapshotPath);
  }

  get current(): Db {
    return this.db;
  }

  replace(db: Db): void {
    this.db = db;
    this.persist();
  }

  begin(writes: boolean): Transaction {
    const draft = writes ? structuredClone(this.db) : this.db;
    const hooks: (() => void)[] = [];
    return {
      db: draft,
      afterCommit: (fn) => hooks.push(fn),
      commit: () => {
        if (!writes) return;
        this.replace(draft);
        for (const fn of hooks) fn();
      },
    };
  }

  private persist(): void {
    if (this.snapshotPath) saveSnapshot(this.snapshotPath, this.db);
  }
}

/** Moves pictures kept as base64 inside the data (earlier snapshots) to the blob store; true when any moved. */
function movePicturesOut(db: Db, blobs: BlobStore): boolean {
  let moved = false;
  db.media = db.media.map((entry) => {
    const { base64, ...record } = entry as Media & { base64?: unknown };
    if (typeof base64 !== 'string') return entry;
    moved = true;
    const data = Buffer.from(base64, 'base64');
    blobs.put(record.id, data);
    const owner = db.users.find((u) => u.avatar_url?.endsWith(`/media/${record.id}`))?.id;
    const profile = db.profiles.find((p) =>
      [p.cover_url, p.logo_url].some((u) => u?.endsWith(`/media/${record.id}`)),
    );
    return { ...record, user_id: owner ?? profile?.user_id ?? 0, bytes: data.length };
  });
  return moved;
}
