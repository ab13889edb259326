// Uploaded pictures, kept beside the data rather than in it: each is written once under its id (a file of
// its own when the data has a snapshot) and the data holds only its reference, so a write's cost never
// depends on the pictures stored.
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const ID_PATTERN = /^[A-Za-z0-9_-]{1,64}$/;

export class BlobStore {
  private readonly bytes = new Map<string, Buffer>();

  /** `folder` keeps the pictures across restarts; none keeps them in memory only. */
  constructor(private readonly folder: string | null) {}

  put(id: string, data: Buffer): void {
    if (!ID_PATTERN.test(id)) throw new Error('not a picture id');
    this.bytes.set(id, data);
    if (!this.folder) return;
    mkdirSync(this.folder, { recursive: true, mode: 0o700 });
    writeFileSync(join(this.folder, id), data, { mode: 0o600 });
  }

  get(id: string): Buffer | null {
    if (!ID_PATTERN.test(id)) return null;
    const held = this.bytes.get(id);
    if (held || !this.folder) return held ?? null;
    const path = join(this.folder, id);
    return existsSync(path) ? readFileSync(path) : null;
  }

  delete(id: string): void {
    if (!ID_PATTERN.test(id)) return;
    this.bytes.delete(id);
    if (this.folder) rmSync(join(this.folder, id), { force: true });
  }
}
