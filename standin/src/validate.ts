// Reads a request body field by field, collecting every problem with the JSON pointer of its field,
// so one 422 answer names all of them. Values are copied out; the body itself is never stored.
import { ApiError, type Issue } from './http/reply.ts';
import type { MsgKey } from './i18n.ts';
import { isValidZone } from './domain/zone.ts';

export const emailPattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const instantPattern = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})$/;
const datePattern = /^(\d{4})-(\d{2})-(\d{2})$/;

interface Common {
  required?: boolean;
  nullable?: boolean;
}

export class BodyReader {
  readonly issues: Issue[] = [];

  constructor(readonly root: unknown) {}

  get(pointer: string): unknown {
    let node: unknown = this.root;
    for (const part of pointer.split('/').slice(1)) {
      if (Array.isArray(node) && /^\d+$/.test(part)) node = node[Number(part)];
      else if (isRecord(node) && Object.hasOwn(node, part)) node = node[part];
      else return undefined;
    }
    return node;
  }

  has(pointer: string): boolean {
    return this.get(pointer) !== undefined;
  }

  fail(pointer: string, key: MsgKey, params?: Record<string, string | number>): undefined {
    if (!this.issues.some((i) => i.pointer === pointer))
      this.issues.push({ pointer, key, ...(params ? { params } : {}) });
    return undefined;
  }

  /** Throws the collected problems as one 422. */
  check(): void {
    if (this.issues.length) throw new ApiError(422, this.issues);
  }

  private present(pointer: string, opts: Common): { value: unknown; skip: boolean } {
    const value = this.get(pointer);
    if (value === undefined) {
      if (opts.required) this.fail(pointer, 'required');
      return { value, skip: true };
    }
    if (value === null) {
      if (!opts.nullable) this.fail(pointer, opts.required ? 'required' : 'string');
      return { value, skip: true };
    }
    return { value, skip: false };
  }

  str(
    pointer: string,
    opts: Common & {
      min?: number;
      max?: number;
      trim?: boolean;
      pattern?: RegExp;
      oneOf?: readonly string[];
    } = {},
  ): string | null | undefined {
    const { value, skip } = this.present(pointer, opts);
    if (skip) return value === null && opts.nullable ? null : undefined;
    if (typeof value !== 'string') return this.fail(pointer, 'string');
    const text = opts.trim === false ? value : value.trim();
    if (opts.required && text === '') return this.fail(pointer, 'required');
    if (opts.min !== undefined && text.length < opts.min)
      return this.fail(pointer, 'minLength', { min: opts.min });
    if (opts.max !== undefined && text.length > opts.max)
      return this.fail(pointer, 'maxLength', { max: opts.max });
    if (opts.oneOf && !opts.oneOf.includes(text))
      return this.fail(pointer, 'oneOf', { values: opts.oneOf.join(', ') });
    if (opts.pattern && !opts.pattern.test(text)) return this.fail(pointer, 'pattern');
    return text;
  }

  email(pointer: string, opts: Common = {}): string | null | undefined {
    const text = this.str(pointer, { ...opts, max: 254 });
    if (typeof text !== 'string' || text === '') return text === '' ? null : text;
    if (!emailPattern.test(text)) return this.fail(pointer, 'email');
    return text.toLowerCase();
  }

  int(pointer: string, opts: Common & { min?: number; max?: number } = {}): number | null | undefined {
    const { value, skip } = this.present(pointer, opts);
    if (skip) return value === null && opts.nullable ? null : undefined;
    if (typeof value !== 'number' || !Number.isSafeInteger(value)) return this.fail(pointer, 'integer');
    const min = opts.min ?? Number.MIN_SAFE_INTEGER;
    const max = opts.max ?? Number.MAX_SAFE_INTEGER;
    if (value < min || value > max) return this.fail(pointer, 'between', { min, max });
    return value;
  }

  bool(pointer: string, opts: Common = {}): boolean | null | undefined {
    const { value, skip } = this.present(pointer, opts);
    if (skip) return value === null && opts.nullable ? null : undefined;
    if (typeof value !== 'boolean') return this.fail(pointer, 'boolean');
    return value;
  }

  /** An ISO-8601 instant with a zone; answers epoch milliseconds. */
  instant(pointer: string, opts: Common = {}): number | null | undefined {
    const text = this.str(pointer, opts);
    if (typeof text !== 'string') return text;
    const ms = parseInstant(text);
    return ms === null ? this.fail(pointer, 'instant') : ms;
  }

  date(pointer: string, opts: Common = {}): string | null | undefined {
    const text = this.str(pointer, opts);
    if (typeof text !== 'string') return text;
    return parseDate(text) === null ? this.fail(pointer, 'date') : text;
  }

  zone(pointer: string, opts: Common = {}): string | null | undefined {
    const text = this.str(pointer, opts);
    if (typeof text !== 'string') return text;
    return isValidZone(text) ? text : this.fail(pointer, 'timeZone');
  }

  list(pointer: string, opts: Common & { min?: number; max?: number } = {}): unknown[] | null | undefined {
    const { value, skip } = this.present(pointer, opts);
    if (skip) return value === null && opts.nullable ? null : undefined;
    if (!Array.isArray(value)) return this.fail(pointer, 'list');
    const min = opts.min ?? 0;
    const max = opts.max ?? 10_000;
    if (value.length < min || value.length > max) return this.fail(pointer, 'listSize', { min, max });
    return value;
  }

  object(pointer: string, opts: Common = {}): Record<string, unknown> | null | undefined {
    const { value, skip } = this.present(pointer, opts);
    if (skip) return value === null && opts.nullable ? null : undefined;
    if (!isRecord(value)) return this.fail(pointer, 'object');
    return value;
  }
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function parseInstant(text: string): number | null {
  if (!instantPattern.test(text)) return null;
  const ms = Date.parse(text);
  return Number.isFinite(ms) ? ms : null;
}

/** A calendar date "YYYY-MM-DD" as [year, month, day], or null when it is not a real date. */
export function parseDate(text: string): [number, number, number] | null {
  const m = datePattern.exec(text);
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const probe = new Date(Date.UTC(y, mo - 1, d));
  return probe.getUTCFullYear() === y && probe.getUTCMonth() === mo - 1 && probe.getUTCDate() === d
    ? [y, mo, d]
    : null;
}
