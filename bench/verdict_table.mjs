// @ts-check
// Prints the table of every bench's figures against its target (the last step of make bench); exits 1
// when a bench failed, a bench named after the file kept nothing (it ended before it could say so), or
// a target was missed.
import { printTable } from "./verdicts.mjs";

const [file, ...expected] = process.argv.slice(2);
if (!file) throw new Error("usage: verdict_table.mjs <verdicts file> [bench…]");
process.exit(printTable(file, expected) ? 0 : 1);
