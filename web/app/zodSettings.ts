import { z } from "zod";

// The page's content policy refuses eval, so the validator's compiled fast path can never run here; its
// probe for eval (a `new Function`) only made the engine report a policy violation at every start.
z.config({ jitless: true });
