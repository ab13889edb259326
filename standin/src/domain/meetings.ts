// Online meeting addresses for events that take one.
import { randomBytes } from 'node:crypto';

export function meetingUrl(): string {
  return `https://meet.example.com/${randomBytes(6).toString('hex')}`;
}
