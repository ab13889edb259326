// The upload reader's bounds: a body shaped to cost work is refused, not walked through.
import { describe, expect, it } from 'vitest';
import { MAX_PARTS, parseMultipart } from '../src/http/multipart.ts';

const body = (parts: string[]): Buffer =>
  Buffer.from(`${parts.map((p) => `--b\r\n${p}\r\n`).join('')}--b--\r\n`);
const image =
  'Content-Disposition: form-data; name="image"; filename="a.png"\r\nContent-Type: image/png\r\n\r\nPNG';

describe('multipart bodies', () => {
  it('reads a part, a header value split at its first colon only', () => {
    const parts = parseMultipart(body([image.replace('image/png', 'image/png; note="a:b:c"')]), 'b');
    expect(parts).toEqual([
      expect.objectContaining({ name: 'image', filename: 'a.png', contentType: 'image/png; note="a:b:c"' }),
    ]);
    expect(parts![0]!.data.toString()).toBe('PNG');
  });

  it.each([
    [
      'more parts than a form has, even without names',
      body(Array(MAX_PARTS + 1).fill('X-Filler: 1\r\n\r\nx')),
    ],
    [
      'a part whose headers are longer than any form sends',
      body([`X-Colons: ${':'.repeat(100_000)}\r\n${image}`]),
    ],
  ])('refuses %s', (_name, bytes) => {
    expect(parseMultipart(bytes, 'b')).toBeNull();
  });
});
