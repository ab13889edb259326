// The iCalendar text the feeds serve: no event text can end its line, and long lines fold as calendar
// applications expect.
import { describe, expect, it } from 'vitest';
import { renderCalendar, type FeedEvent } from '../src/domain/feeds.ts';

const event = (title: string): FeedEvent => ({
  uid: 'event-1',
  title,
  location: null,
  all_day: false,
  starts_at: '2025-03-12T15:00:00.000Z',
  ends_at: '2025-03-12T16:00:00.000Z',
});

const planted = 'END:VEVENT\nBEGIN:VEVENT\nUID:x\nURL:https://evil.example';

/** The content lines, unfolded (a line starting with a space continues the one before). */
const unfold = (text: string): string[] => text.replace(/\r\n /g, '').split('\r\n').slice(0, -1);

describe('feed text', () => {
  it.each([
    ['a bare CR', planted.replaceAll('\n', '\r')],
    ['a bare LF', planted],
    ['CRLF', planted.replaceAll('\n', '\r\n')],
  ])('keeps a title with %s inside its one event', (_name, title) => {
    const text = renderCalendar('Mine', [event(title)], Date.parse('2025-03-12T00:00:00Z'));
    expect(text.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/);
    const lines = unfold(text);
    expect(lines.filter((l) => l === 'BEGIN:VEVENT')).toHaveLength(1);
    expect(lines.filter((l) => l.startsWith('URL:'))).toHaveLength(0);
    expect(lines).toContain(`SUMMARY:${planted.replaceAll('\n', '\\n')}`);
  });

  it('drops other control characters and folds long lines at 75 octets without splitting a character', () => {
    const title = `Bell\u0007 and nul\u0000 ${'Reunión de año '.repeat(12)}`;
    const text = renderCalendar('Mine', [event(title)], Date.parse('2025-03-12T00:00:00Z'));
    for (const line of text.split('\r\n')) expect(Buffer.byteLength(line)).toBeLessThanOrEqual(75);
    expect(text).not.toContain('\uFFFD');
    expect(unfold(text)).toContain(`SUMMARY:Bell and nul ${'Reunión de año '.repeat(12)}`);
  });
});
