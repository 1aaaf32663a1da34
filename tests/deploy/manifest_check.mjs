// Checks a cluster manifest of deploy/kubernetes: every object against the Kubernetes API
// schema (field types, allowed values, required fields), against the API's types for fields
// the API does not know, and an Indexed Job of pictor-cli against what its shards need.
//   node manifest_check.mjs MANIFEST.yaml
// Prints one line a problem and exits 1 when there is any.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import yaml from "js-yaml";
import ts from "typescript";
import { Job } from "kubernetes-models/batch/v1/Job";
import { PersistentVolumeClaim } from "kubernetes-models/v1/PersistentVolumeClaim";

const here = path.dirname(fileURLToPath(import.meta.url));

// The kinds the manifests hold: their model class and the module of their type.
const kinds = {
  "batch/v1 Job": { model: Job, module: "kubernetes-models/batch/v1/Job", type: "IJob" },
  "v1 PersistentVolumeClaim": {
    model: PersistentVolumeClaim,
    module: "kubernetes-models/v1/PersistentVolumeClaim",
    type: "IPersistentVolumeClaim",
  },
};

const restartPoliciesOfJobs = ["Never", "OnFailure"];

function nameOf(doc, index) {
  return `${doc?.kind ?? "object"} ${doc?.metadata?.name ?? `#${index + 1}`}`;
}

function schemaProblems(doc, kind) {
  try {
    new kind.model(doc).validate();
    return [];
  } catch (error) {
    return [`does not fit the API schema: ${error.message}`];
  }
}

// The schema lets any field through that it does not name; the API's own types do not. Each
// object is compiled as a literal of its type, where TypeScript rejects every field the type
// does not have.
function unknownFieldProblems(doc, kind) {
  const file = path.join(here, `.manifest-${process.pid}-${Math.random().toString(36).slice(2)}.ts`);
  const source =
    `import type { ${kind.type} } from "${kind.module}";\n` +
    `export const object: ${kind.type} = ${JSON.stringify(doc, null, 1)};\n`;
  fs.writeFileSync(file, source);
  try {
    const program = ts.createProgram([file], {
      strict: true,
      noEmit: true,
      skipLibCheck: true,
      types: [],
      module: ts.ModuleKind.NodeNext,
      moduleResolution: ts.ModuleResolutionKind.NodeNext,
    });
    return ts.getPreEmitDiagnostics(program).map((diagnostic) => {
      const text = ts.flattenDiagnosticMessageText(diagnostic.messageText, " ");
      return `does not fit the API types: ${text}`;
    });
  } finally {
    fs.rmSync(file, { force: true });
  }
}

// The value after `option` in a command line, or undefined.
function valueAfter(words, option) {
  const at = words.indexOf(option);
  return at >= 0 && at + 1 < words.length ? words[at + 1] : undefined;
}

function isInside(folder, parent) {
  const relative = path.posix.relative(path.posix.normalize(parent), path.posix.normalize(folder));
  return relative === "" || (!relative.startsWith("..") && !path.posix.isAbsolute(relative));
}

function indexedJobProblems(job) {
  const problems = [];
  const spec = job.spec ?? {};
  const pod = spec.template?.spec ?? {};
  if (spec.completionMode !== "Indexed")
    problems.push(`completionMode is "${spec.completionMode}", not Indexed: no pod learns its shard`);
  if (!Number.isInteger(spec.completions) || spec.completions < 1)
    problems.push("completions is not a whole number of at least 1");
  if (spec.parallelism !== undefined && spec.parallelism > spec.completions)
    problems.push(`parallelism ${spec.parallelism} is more than completions ${spec.completions}`);
  if (!restartPoliciesOfJobs.includes(pod.restartPolicy))
    problems.push(`restartPolicy "${pod.restartPolicy}" is not one a Job allows (Never, OnFailure)`);

  const volumes = new Set((pod.volumes ?? []).map((volume) => volume.name));
  const containers = [...(pod.initContainers ?? []), ...(pod.containers ?? [])];
  for (const container of containers) {
    if (!container.image) problems.push(`container ${container.name} names no image`);
    for (const mount of container.volumeMounts ?? [])
      if (!volumes.has(mount.name))
        problems.push(`container ${container.name} mounts volume "${mount.name}", which the pod does not have`);
  }

  const runs = (pod.containers ?? []).filter((container) =>
    [...(container.command ?? []), ...(container.args ?? [])].includes("run"));
  if (runs.length !== 1) {
    problems.push(`${runs.length} containers run pictor-cli; one should`);
    return problems;
  }
  const runner = runs[0];
  const words = [...(runner.command ?? []), ...(runner.args ?? [])];
  if (!words.some((word) => path.posix.basename(word) === "pictor-cli"))
    problems.push(`container ${runner.name} does not start pictor-cli`);
  const shards = valueAfter(words, "--shards");
  if (shards === undefined) problems.push("pictor-cli is given no --shards N");
  else if (String(spec.completions) !== shards)
    problems.push(`completions ${spec.completions} differs from --shards ${shards}`);
  if (!words.includes("--resume")) problems.push("pictor-cli runs without --resume: a retried index does everything again");

  const outputFolder = valueAfter(words, "--to-folder");
  if (outputFolder === undefined) problems.push("pictor-cli is given no --to-folder");
  const stateHome = (runner.env ?? []).find((variable) => variable.name === "XDG_STATE_HOME")?.value;
  if (!stateHome) problems.push("XDG_STATE_HOME is not set: the run records stay inside each pod");
  else if (outputFolder !== undefined && isInside(stateHome, outputFolder))
    problems.push(`XDG_STATE_HOME ${stateHome} is inside the output folder ${outputFolder}`);

  // The records, the outputs and the inputs must live on a volume every pod shares.
  const mounted = (runner.volumeMounts ?? []).map((mount) => mount.mountPath);
  const shared = (folder) => mounted.some((mountPath) => isInside(folder, mountPath));
  for (const [what, folder] of [
    ["the output folder", outputFolder],
    ["XDG_STATE_HOME", stateHome],
    ["the project", valueAfter(words, "--project")],
    ["the list of inputs", valueAfter(words, "--files-from")],
  ])
    if (folder && !shared(folder)) problems.push(`${what} ${folder} is on no mounted volume`);
  return problems;
}

export function checkManifest(text) {
  let docs;
  try {
    docs = yaml.loadAll(text).filter((doc) => doc !== null && doc !== undefined);
  } catch (error) {
    return [`is not YAML: ${error.message}`];
  }
  const problems = [];
  const jobs = [];
  docs.forEach((doc, index) => {
    const name = nameOf(doc, index);
    const kind = kinds[`${doc?.apiVersion} ${doc?.kind}`];
    if (!kind) {
      problems.push(`${name}: apiVersion ${doc?.apiVersion} kind ${doc?.kind} is not one this check knows`);
      return;
    }
    for (const problem of [...schemaProblems(doc, kind), ...unknownFieldProblems(doc, kind)])
      problems.push(`${name}: ${problem}`);
    if (doc.kind === "Job") jobs.push(doc);
  });
  if (jobs.length !== 1) problems.push(`the manifest holds ${jobs.length} Jobs; one should`);
  for (const job of jobs) for (const problem of indexedJobProblems(job)) problems.push(`${nameOf(job)}: ${problem}`);

  // A claim the pods mount must be in the manifest, for many pods at once.
  const claims = new Map(
    docs.filter((doc) => doc?.kind === "PersistentVolumeClaim").map((doc) => [doc.metadata?.name, doc]),
  );
  for (const job of jobs)
    for (const volume of job.spec?.template?.spec?.volumes ?? []) {
      const claimName = volume.persistentVolumeClaim?.claimName;
      if (claimName === undefined) continue;
      const claim = claims.get(claimName);
      if (!claim) problems.push(`volume ${volume.name} names claim ${claimName}, which the manifest does not hold`);
      else if (!(claim.spec?.accessModes ?? []).includes("ReadWriteMany"))
        problems.push(`claim ${claimName} is not ReadWriteMany: pods on different nodes can not share it`);
    }
  return problems;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const manifest = process.argv[2];
  if (!manifest) {
    console.error("usage: node manifest_check.mjs MANIFEST.yaml");
    process.exit(2);
  }
  const problems = checkManifest(fs.readFileSync(manifest, "utf8"));
  for (const problem of problems) console.error(`${manifest}: ${problem}`);
  if (problems.length === 0) console.log(`${manifest}: fits the API and the Indexed Job of pictor-cli`);
  process.exit(problems.length === 0 ? 0 : 1);
}
