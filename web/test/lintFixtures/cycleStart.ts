import { cycleEnd } from "./cycleEnd";

export const cycleStart = () => cycleEnd.length;
