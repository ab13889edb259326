// Calendar accounts and their calendars.
import type { Account, Db, Provider } from '../store/model.ts';
import { nextId } from '../store/model.ts';

export const accountColorPalette = [
  '#ea6b4e',
  '#f4b647',
  '#4f8fe8',
  '#2fb380',
  '#9b6bdf',
  '#e0569b',
  '#3fb5c4',
  '#8a8f98',
];

export function addAccount(
  db: Db,
  userId: number,
  provider: Provider,
  email: string,
  calendars: { name: string; writable: boolean; external_id?: string }[],
  extra: Partial<Account> = {},
): Account {
  const count = db.accounts.filter((a) => a.user_id === userId).length;
  const account: Account = {
    id: nextId(db),
    user_id: userId,
    provider,
    email,
    color: accountColorPalette[count % accountColorPalette.length]!,
    sync_error: false,
    last_synced_at: null,
    paused: false,
    ...extra,
  };
  db.accounts.push(account);
  calendars.forEach((c, i) =>
    db.calendars.push({
      id: nextId(db),
      account_id: account.id,
      external_id: c.external_id ?? null,
      name: c.name,
      color: null,
      visible: true,
      primary: i === 0,
      writable: c.writable,
    }),
  );
  return account;
}

export function removeAccount(db: Db, account: Account): void {
  const calendars = new Set(db.calendars.filter((c) => c.account_id === account.id).map((c) => c.id));
  db.accounts = db.accounts.filter((a) => a.id !== account.id);
  db.calendars = db.calendars.filter((c) => !calendars.has(c.id));
  db.events = db.events.filter((e) => e.account_id !== account.id);
}
