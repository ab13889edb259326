import { cycleStart } from "./cycleStart";

export const cycleEnd = [cycleStart];
