import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { start } from './harness.ts';

const folder = mkdtempSync(join(tmpdir(), 'standin-downloads-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

describe('the update feed', () => {
  it('offers nothing unless started with a package', async () => {
    const { standin, client } = await start();
    try {
      expect((await client.call('GET', '/downloads/latest.json')).status).toBe(404);
      expect((await client.call('GET', '/downloads/tembrio')).status).toBe(404);
    } finally {
      await standin.close();
    }
  });

  it('names the package with its signature and serves exactly its bytes', async () => {
    const packagePath = join(folder, 'tembrio-1.0.1');
    const bytes = Buffer.from([0x7f, 0x45, 0x4c, 0x46, 0, 1, 2, 255]);
    writeFileSync(packagePath, bytes);
    writeFileSync(`${packagePath}.minisig`, 'untrusted comment: sig\nRUQ=\ntrusted comment: t\nAA==\n');
    const { standin, client } = await start({ update: { version: '1.0.1', packagePath } });
    try {
      const manifest = await client.call('GET', '/downloads/latest.json');
      expect(manifest.status).toBe(200);
      expect(manifest.body).toMatchObject({ version: '1.0.1', notes: '' });
      const entry = manifest.body.platforms['linux-x86_64'];
      expect(Object.keys(manifest.body.platforms)).toEqual(['linux-x86_64']);
      expect(Buffer.from(entry.signature, 'base64').toString()).toContain('trusted comment: t\n');
      expect(entry.url).toBe(`${standin.url}/downloads/tembrio-1.0.1`);

      const download = await fetch(entry.url);
      expect(download.headers.get('content-length')).toBe(String(bytes.length));
      expect(Buffer.from(await download.arrayBuffer()).equals(bytes)).toBe(true);
      expect((await client.call('GET', '/downloads/other')).status).toBe(404);
    } finally {
      await standin.close();
    }
  });
});
