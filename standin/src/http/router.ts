// A small path router: patterns are "/"-separated segments where "{name}" takes any segment and
// "{name:int}" only a positive whole number, so "me/events/search" never reaches "me/events/{id:int}".
export interface Match<T> {
  route: T;
  params: Record<string, string>;
}

interface Entry<T> {
  method: string;
  segments: string[];
  route: T;
}

export class Router<T> {
  private readonly entries: Entry<T>[] = [];

  add(method: string, pattern: string, route: T): void {
    this.entries.push({ method, segments: pattern.split('/').filter(Boolean), route });
  }

  /** The route for the path, `methods` listing the methods the path allows when none matched. */
  find(method: string, path: string): { match: Match<T> | null; methods: string[] } {
    const parts = path.split('/').filter(Boolean);
    const methods: string[] = [];
    for (const entry of this.entries) {
      const params = matchSegments(entry.segments, parts);
      if (!params) continue;
      if (entry.method === method) return { match: { route: entry.route, params }, methods };
      methods.push(entry.method);
    }
    return { match: null, methods };
  }
}

function matchSegments(pattern: string[], parts: string[]): Record<string, string> | null {
  if (pattern.length !== parts.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < pattern.length; i += 1) {
    const p = pattern[i]!;
    let part: string;
    try {
      part = decodeURIComponent(parts[i]!);
    } catch {
      return null;
    }
    if (p.startsWith('{') && p.endsWith('}')) {
      const [name, kind] = p.slice(1, -1).split(':');
      if (kind === 'int' && !/^[1-9]\d{0,15}$/.test(part)) return null;
      params[name!] = part;
    } else if (p !== part) return null;
  }
  return params;
}
