// The manifest check passes the shipped manifest and fails each broken copy of it.
//   node --test manifest_breakages.test.mjs MANIFEST.yaml
import assert from "node:assert/strict";
import fs from "node:fs";
import test from "node:test";

import yaml from "js-yaml";

import { checkManifest } from "./manifest_check.mjs";

const manifestPath = process.env.TESSALON_MANIFEST;
assert.ok(manifestPath, "TESSALON_MANIFEST names the manifest to break");
const shipped = fs.readFileSync(manifestPath, "utf8");

const jobOf = (docs) => docs.find((doc) => doc.kind === "Job");
const podOf = (docs) => jobOf(docs).spec.template.spec;
const runnerOf = (docs) => podOf(docs).containers[0];
const stateHomeOf = (docs) => runnerOf(docs).env.find((variable) => variable.name === "XDG_STATE_HOME");
const replaceArgument = (docs, option, value) => {
  const args = runnerOf(docs).args;
  args[args.indexOf(option) + 1] = value;
};

// Each row breaks one thing of a parsed copy; the check must name it.
const breakages = [
  {
    name: "a field of the wrong type",
    change: (docs) => (jobOf(docs).spec.completions = "eight"),
    problem: /completions must be integer/,
  },
  {
    name: "a field the API does not know",
    change: (docs) => (jobOf(docs).spec.completionsPerIndex = 2),
    problem: /completionsPerIndex.*does not exist in type/,
  },
  {
    name: "an unknown field deep in the container",
    change: (docs) => (runnerOf(docs).volumeMount = runnerOf(docs).volumeMounts),
    problem: /volumeMount.*does not exist in type 'IContainer'/,
  },
  {
    name: "a missing required field",
    change: (docs) => delete runnerOf(docs).name,
    problem: /must have required property name/,
  },
  {
    name: "a value the API does not allow",
    change: (docs) => (jobOf(docs).spec.completionMode = "Indexd"),
    problem: /completionMode must be equal to one of the allowed values/,
  },
  {
    name: "a Job that is not indexed",
    change: (docs) => {
      jobOf(docs).spec.completionMode = "NonIndexed";
      delete jobOf(docs).spec.backoffLimitPerIndex;
    },
    problem: /completionMode is "NonIndexed", not Indexed/,
  },
  {
    name: "completions apart from --shards",
    change: (docs) => {
      jobOf(docs).spec.completions = 8;
      jobOf(docs).spec.parallelism = 4;
      replaceArgument(docs, "--shards", "6");
    },
    problem: /completions 8 differs from --shards 6/,
  },
  {
    name: "no --shards",
    change: (docs) => {
      const args = runnerOf(docs).args;
      args.splice(args.indexOf("--shards"), 2);
    },
    problem: /no --shards N/,
  },
  {
    name: "more pods at once than completions",
    change: (docs) => (jobOf(docs).spec.parallelism = jobOf(docs).spec.completions + 1),
    problem: /parallelism \d+ is more than completions \d+/,
  },
  {
    name: "a restart policy a Job does not allow",
    change: (docs) => (podOf(docs).restartPolicy = "Always"),
    problem: /restartPolicy "Always" is not one a Job allows/,
  },
  {
    name: "a mount of a volume the pod does not have",
    change: (docs) => (runnerOf(docs).volumeMounts[0].name = "scratch"),
    problem: /mounts volume "scratch", which the pod does not have/,
  },
  {
    name: "run records inside the output folder",
    change: (docs) => (stateHomeOf(docs).value = "/data/out/state"),
    problem: /XDG_STATE_HOME \/data\/out\/state is inside the output folder \/data\/out/,
  },
  {
    name: "no XDG_STATE_HOME",
    change: (docs) => (runnerOf(docs).env = []),
    problem: /XDG_STATE_HOME is not set/,
  },
  {
    name: "run records off the shared volume",
    change: (docs) => (stateHomeOf(docs).value = "/tmp/state"),
    problem: /XDG_STATE_HOME \/tmp\/state is on no mounted volume/,
  },
  {
    name: "no image",
    change: (docs) => delete runnerOf(docs).image,
    problem: /container pictor-cli names no image/,
  },
  {
    name: "a claim that one node alone can mount",
    change: (docs) => (docs.find((doc) => doc.kind === "PersistentVolumeClaim").spec.accessModes = ["ReadWriteOnce"]),
    problem: /claim tessalon-data is not ReadWriteMany/,
  },
  {
    name: "no claim for the shared volume",
    change: (docs) => docs.splice(docs.findIndex((doc) => doc.kind === "PersistentVolumeClaim"), 1),
    problem: /names claim tessalon-data, which the manifest does not hold/,
  },
];

test("the shipped manifest passes", () => {
  assert.deepEqual(checkManifest(shipped), []);
});

test("a manifest that is not YAML fails", () => {
  const problems = checkManifest(shipped.replace("completions: 8", "completions: [8"));
  assert.match(problems.join("\n"), /is not YAML/);
});

for (const breakage of breakages)
  test(`the check fails on ${breakage.name}`, () => {
    const docs = yaml.loadAll(shipped).filter((doc) => doc);
    breakage.change(docs);
    const broken = docs.map((doc) => yaml.dump(doc)).join("---\n");
    const problems = checkManifest(broken);
    assert.match(problems.join("\n"), breakage.problem);
  });
