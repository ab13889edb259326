// @ts-check
// A certificate authority made with openssl for one test run, and a server certificate it signs for
// 127.0.0.1. Nothing is kept after the run's folder is removed.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

/**
 * @param {string} folder where the files go
 * @returns {{ caFile: string, key: Buffer, cert: Buffer }}
 */
export function makeTestCa(folder) {
  const f = (/** @type {string} */ name) => join(folder, name);
  /** @param {string[]} args */
  const openssl = (args) => execFileSync("openssl", args, { stdio: "pipe" });
  openssl(
    [
      "req",
      "-x509",
      "-newkey",
      "ec",
      "-pkeyopt",
      "ec_paramgen_curve:prime256v1",
      "-nodes",
      "-days",
      "1",
    ].concat(["-subj", "/CN=updater test CA", "-keyout", f("ca.key"), "-out", f("ca.pem")]),
  );
  openssl(
    ["req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"].concat([
      "-subj",
      "/CN=127.0.0.1",
      "-keyout",
      f("server.key"),
      "-out",
      f("server.csr"),
    ]),
  );
  writeFileSync(f("server.ext"), "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
  openssl(
    ["x509", "-req", "-in", f("server.csr"), "-CA", f("ca.pem"), "-CAkey", f("ca.key")].concat([
      "-CAcreateserial",
      "-days",
      "1",
      "-extfile",
      f("server.ext"),
      "-out",
      f("server.pem"),
    ]),
  );
  return { caFile: f("ca.pem"), key: readFileSync(f("server.key")), cert: readFileSync(f("server.pem")) };
}
