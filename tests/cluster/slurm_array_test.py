#!/usr/bin/env python3
"""pictor-cli as a Slurm job array on a real Slurm of one node.

Seven short clips are watermarked once by a single pictor-cli run and then by
deploy/slurm/watermark.sbatch as an array of three tasks; the array's outputs must be the same
files, each exactly once. Then one task is cancelled (and, apart, killed) in the middle of its
second job and done again: it must leave its finished output alone and make the stopped one
again under its name.

Exits 77 (a skip for CTest) when Slurm can not run here.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from single_node_slurm import SingleNodeSlurm, Unavailable, missing_programs  # noqa: E402

SKIP = 77
TASKS = 3
ENDED_STATES = {
    "COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL", "OUT_OF_MEMORY", "PREEMPTED",
    "BOOT_FAIL", "DEADLINE",
}
WAIT_LIMIT_S = 600  # only a hung cluster reaches it

# name, size, seconds, frames a second, with a sound track. Small pictures, yet jobs of a
# second or more (a thousand frames), so that a task can be caught between two of them.
CLIPS = [
    ("harbour.mp4", "320x240", 20, 25, True),
    ("meadow.mp4", "176x144", 25, 60, False),
    ("tower.mkv", "400x300", 20, 50, False),
    ("river.avi", "256x192", 30, 50, False),
    ("market.mp4", "352x288", 20, 50, False),
    ("bridge.mp4", "480x270", 16, 50, False),
    ("garden.mov", "288x216", 30, 50, False),
]

PROJECT = {
    "layers": [
        {
            "kind": "text",
            "Lines": ["Tessalon"],
            "X": 8,
            "Y": 8,
            "FontName": "Arial",
            "FontSize": 20,
            "Color": "#FFFFFF",
            "Opacity": 200,
        }
    ],
    "output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"},
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, **kwargs)


def output_name(clip):
    return os.path.splitext(clip)[0] + "_(new).mp4"


class Fixture:
    def __init__(self, pictor_cli, script, folder):
        self.pictor_cli = pictor_cli
        self.script = script
        self.folder = folder
        self.clips = os.path.join(folder, "clips")
        self.project = os.path.join(folder, "watermark.json")
        self.file_list = os.path.join(folder, "videos.txt")
        self.expected = sorted(output_name(name) for name, *_ in CLIPS)

    def make_inputs(self):
        os.makedirs(self.clips)
        for name, size, seconds, rate, sound in CLIPS:
            argv = ["ffmpeg", "-v", "error", "-y", "-f", "lavfi"]
            argv += ["-i", "testsrc2=size=%s:rate=%d:duration=%d" % (size, rate, seconds)]
            if sound:
                argv += ["-f", "lavfi", "-i", "sine=frequency=440:duration=%d" % seconds]
                argv += ["-c:a", "aac", "-shortest"]
            argv += ["-c:v", "mpeg4", "-q:v", "4", os.path.join(self.clips, name)]
            result = run(argv)
            check(result.returncode == 0, "ffmpeg could not make %s: %s" % (name, result.stderr))
        with open(self.project, "w") as f:
            json.dump(PROJECT, f)
        # An empty line among the names: the list reader leaves it out.
        names = [os.path.join(self.clips, name) for name, *_ in CLIPS]
        with open(self.file_list, "w") as f:
            f.write("\n".join(names[:3] + [""] + names[3:]) + "\n")

    def environment(self, state):
        env = dict(os.environ)
        env["XDG_STATE_HOME"] = state
        return env

    def status(self, folder, state):
        result = run(
            [self.pictor_cli, "status", "--project", self.project, "--to-folder", folder]
            + ["--files-from", self.file_list],
            env=self.environment(state),
        )
        lines = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
        return result.returncode, {os.path.basename(line["FileName"]): line for line in lines}


def frames_of(path):
    """One checksum for each decoded frame of the video and, when there is one, the sound."""
    result = run(
        ["ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-map", "0:a?", "-f", "framemd5", "-"]
    )
    check(result.returncode == 0, "ffmpeg could not decode %s: %s" % (path, result.stderr))
    check("#media_type 0: video" in result.stdout, "%s has no video" % path)
    return result.stdout


def entries(folder):
    return sorted(os.listdir(folder))


def identity(path):
    st = os.lstat(path)
    return (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns)


_reference_frames = {}


def same_frames(reference, folder, names):
    # The single run's frames are decoded once; the decoders run side by side.
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for name in names:
            path = os.path.join(reference, name)
            if path not in _reference_frames:
                _reference_frames[path] = pool.submit(frames_of, path)
        ours = {name: pool.submit(frames_of, os.path.join(folder, name)) for name in names}
        for name in names:
            check(
                _reference_frames[os.path.join(reference, name)].result()
                == ours[name].result(),
                "%s in %s differs in its decoded frames from the single run's" % (name, folder),
            )


# -- the cluster side ------------------------------------------------------------------------


class Array:
    """One submitted array, its tasks' logs in `logs`."""

    def __init__(self, cluster, fixture, output_folder, logs):
        self.cluster = cluster
        self.fixture = fixture
        self.output_folder = output_folder
        self.logs = logs
        self.job_id = None

    def environment(self):
        env = self.cluster.environment()
        env.update(
            PROJECT=self.fixture.project,
            FILE_LIST=self.fixture.file_list,
            OUTPUT_FOLDER=self.output_folder,
            PICTOR_CLI=self.fixture.pictor_cli,
            # One job at a time, as in the single run: the encoder then runs the same threads.
            JOBS="1",
        )
        return env

    def submit(self, indexes, *options):
        os.makedirs(self.logs, exist_ok=True)
        result = run(
            ["sbatch", "--parsable", "--array=" + indexes, "--cpus-per-task=1", *options]
            + ["--chdir=" + self.logs, "--output=" + os.path.join(self.logs, "task_%a.out")]
            + ["--error=" + os.path.join(self.logs, "task_%a.err"), self.fixture.script],
            env=self.environment(),
        )
        check(result.returncode == 0, "sbatch failed: %s" % result.stderr)
        self.job_id = result.stdout.strip().split(";")[0]
        return self.job_id

    def states(self):
        out = self.cluster.command(
            "squeue", "-h", "-t", "all", "-r", "-j", self.job_id, "-o", "%i %T"
        )
        states = {}
        for line in out.splitlines():
            task, state = line.split()
            states[task] = state
        return states

    def wait_until_ended(self, tasks):
        deadline = time.monotonic() + WAIT_LIMIT_S
        while time.monotonic() < deadline:
            states = self.states()
            if all(states.get(t) in ENDED_STATES for t in tasks):
                return states
            time.sleep(0.5)
        raise Failure("the tasks %s did not end: %s\n%s" % (tasks, self.states(), self.all_logs()))

    def task(self, index):
        return "%s_%d" % (self.job_id, index)

    def log(self, index, kind):
        try:
            with open(os.path.join(self.logs, "task_%d.%s" % (index, kind)), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def all_logs(self):
        return "\n".join(
            "--- task %d %s:\n%s" % (i, kind, self.log(i, kind))
            for i in range(TASKS)
            for kind in ("out", "err")
        )


def second_job(text):
    """The input and percent of the latest plain progress line of a task's second job (the
    plain lines read "[2/3] name.mp4  40 %  ..."), else None."""
    seen = None
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[0].startswith("[2/") and words[2].isdigit():
            seen = words[1], int(words[2])
    return seen


# -- the cases -------------------------------------------------------------------------------


def single_run(fixture):
    folder = os.path.join(fixture.folder, "A")
    state = os.path.join(fixture.folder, "A.state")
    os.makedirs(folder)
    result = run(
        [fixture.pictor_cli, "run", "--project", fixture.project, "--to-folder", folder]
        + ["--jobs", "1", "--files-from", fixture.file_list],
        env=fixture.environment(state),
    )
    check(result.returncode == 0, "the single run failed: %s" % result.stderr)
    check(entries(folder) == fixture.expected, "the single run made %s" % entries(folder))
    # The comparisons below then cover a sound track too.
    for name, *_, sound in CLIPS:
        if sound:
            frames = frames_of(os.path.join(folder, output_name(name)))
            check("#media_type 1: audio" in frames, "%s lost its sound" % name)
    return folder


def array_run(cluster, fixture, reference):
    folder = os.path.join(fixture.folder, "B")
    array = Array(cluster, fixture, folder, os.path.join(fixture.folder, "B.logs"))
    array.submit("0-%d" % (TASKS - 1))
    states = array.wait_until_ended([array.task(i) for i in range(TASKS)])
    check(
        all(state == "COMPLETED" for state in states.values()),
        "the array's tasks ended %s\n%s" % (states, array.all_logs()),
    )
    # Each input exactly once, under its own name; the records are beside the folder.
    check(
        entries(folder) == fixture.expected,
        "the array made %s, not %s\n%s" % (entries(folder), fixture.expected, array.all_logs()),
    )
    check(
        os.path.isdir(os.path.join(folder + ".pictor-state", "tessalon", "runs")),
        "no run records beside the output folder",
    )
    parts = [array.log(i, "out").split() for i in range(TASKS)]
    check(
        sum(len(p) for p in parts) == len(CLIPS) and all(parts),
        "the tasks did not share the work: %s" % parts,
    )
    same_frames(reference, folder, fixture.expected)
    code, status = fixture.status(folder, folder + ".pictor-state")
    check(
        code == 0 and all(line["State"] == "finished" for line in status.values()),
        "status after the array: %d %s" % (code, status),
    )
    print("array: %d tasks did %s" % (TASKS, [len(p) for p in parts]))
    return [sorted(os.path.basename(path) for path in part) for part in parts]


def one_task_alone(cluster, fixture, reference, parts):
    """Index 1 submitted alone with the array's count does what task 1 of the array did."""
    folder = os.path.join(fixture.folder, "D")
    array = Array(cluster, fixture, folder, folder + ".logs")
    array.submit("1", "--export=ALL,SHARDS=%d" % TASKS)
    states = array.wait_until_ended([array.task(1)])
    check(
        states[array.task(1)] == "COMPLETED",
        "the task submitted alone ended %s\n%s" % (states, array.all_logs()),
    )
    check(
        entries(folder) == parts[1],
        "index 1 alone made %s, task 1 of the array %s\n%s"
        % (entries(folder), parts[1], array.all_logs()),
    )
    same_frames(reference, folder, parts[1])


def catch_a_task_between_jobs(array):
    """A task that has finished one job and is in the middle of its second: its index, the
    finished output and the input of the running job."""
    deadline = time.monotonic() + WAIT_LIMIT_S
    while time.monotonic() < deadline:
        for index in range(TASKS):
            finished = array.log(index, "out").split()
            running = second_job(array.log(index, "err"))
            if len(finished) == 1 and running is not None and running[1] <= 70:
                return index, finished[0], running[0]
        if all(s in ENDED_STATES for s in array.states().values()):
            break
        time.sleep(0.05)
    raise Failure("no task was seen in the middle of its second job\n" + array.all_logs())


def cancel(cluster, task, folder):
    cluster.command("scancel", task)


def kill(cluster, task, folder):
    """SIGKILL to every process of the task once its job has written a part, as a node's end
    leaves it (scancel --signal=KILL is a plain cancel to Slurm: SIGTERM first)."""
    job = cluster.command("squeue", "-h", "-j", task, "-o", "%A").strip()
    listed = cluster.command("scontrol", "listpids", job).splitlines()[1:]
    pids = [int(line.split()[0]) for line in listed if line.split() and line.split()[0].isdigit()]
    check(pids, "Slurm names no process of task %s" % task)
    # The writer's temporary file, ".pictor-HOST-PID-N.part", with something in it.
    marks = tuple("-%d-" % pid for pid in pids)

    def written(name):
        if not (name.startswith(".pictor-") and name.endswith(".part")):
            return False
        try:
            return any(m in name for m in marks) and os.path.getsize(os.path.join(folder, name))
        except OSError:  # given its name meanwhile
            return False

    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not any(written(n) for n in os.listdir(folder)):
        time.sleep(0.01)
    # Without a part seen the job has ended meanwhile: the caller finds it finished.
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


class Stop:
    """How a task is stopped in the middle of a job."""

    def __init__(self, name, stop, ends_as, says, leaves):
        self.name = name
        self.stop = stop
        self.ends_as = ends_as  # the task's state in Slurm
        self.says = says  # what the task's error stream says of it
        self.leaves = leaves  # what status may say of the stopped job


STOPS = [
    # scancel: SIGTERM, and the running output is ended properly, however little was written.
    Stop("cancel", cancel, "CANCELLED", ["SIGTERM: stopping", "stopped: "], {"begun"}),
    # A node's end: the program can say nothing. Its temporary file stays until a writer of
    # the same machine, here any other task, clears it away.
    Stop("kill", kill, "FAILED", [], {"begun", "not started"}),
]


def stop_and_rerun(cluster, fixture, reference, parts, stop, attempt):
    """False when the task had finished its second job before the stop reached it."""
    folder = os.path.join(fixture.folder, "%s%d" % (stop.name, attempt))
    state = folder + ".pictor-state"
    array = Array(cluster, fixture, folder, folder + ".logs")
    array.submit("0-%d" % (TASKS - 1))
    index, finished_output, running = catch_a_task_between_jobs(array)
    before = identity(finished_output)
    stop.stop(cluster, array.task(index), folder)
    states = array.wait_until_ended([array.task(i) for i in range(TASKS)])
    if len(array.log(index, "out").split()) > 1:
        print("%s: task %d finished its second job before the stop came; again"
              % (stop.name, index))
        return False
    check(
        states[array.task(index)] == stop.ends_as,
        "task %d ended %s\n%s" % (index, states, array.all_logs()),
    )
    errors = array.log(index, "err")
    for words in stop.says:
        check(words in errors, "the task did not stop properly (no %r):\n%s" % (words, errors))

    code, status = fixture.status(folder, state)
    check(code == 1, "status after the %s: %d %s" % (stop.name, code, status))
    check(
        status[running]["State"] in stop.leaves,
        "after the %s %s is %s" % (stop.name, running, status[running]),
    )
    # What is left to do is the stopped task's own.
    left_to_do = {name for name, line in status.items() if line["State"] != "finished"}
    check(
        {output_name(name) for name in left_to_do} <= set(parts[index]),
        "after the %s of task %d (%s) %s are not finished"
        % (stop.name, index, parts[index], left_to_do),
    )
    done_before = {
        line["OutputFile"]: identity(line["OutputFile"])
        for line in status.values()
        if line["State"] == "finished"
    }
    check(finished_output in done_before, "%s is not finished: %s" % (finished_output, status))
    left = entries(folder)

    # The same task again: Slurm holds a requeued job two minutes unless told otherwise.
    cluster.command("scontrol", "requeue", array.task(index))
    cluster.command("scontrol", "update", "JobId=" + array.task(index), "StartTime=now")
    time.sleep(1)
    states = array.wait_until_ended([array.task(index)])
    check(
        states[array.task(index)] == "COMPLETED",
        "the requeued task ended %s\n%s" % (states, array.all_logs()),
    )

    check(identity(finished_output) == before, "the finished output was written again")
    for path, was in done_before.items():
        check(identity(path) == was, "%s, finished before the rerun, was touched" % path)
    check(
        entries(folder) == fixture.expected,
        "after the rerun the folder holds %s\n%s" % (entries(folder), array.all_logs()),
    )
    same_frames(reference, folder, fixture.expected)
    code, status = fixture.status(folder, state)
    check(
        code == 0 and all(line["State"] == "finished" for line in status.values()),
        "status after the rerun: %d %s" % (code, status),
    )
    print(
        "%s: task %d stopped in %s (leaving %s), finished %s kept, rerun made the rest"
        % (stop.name, index, running, left, os.path.basename(finished_output))
    )
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictor-cli", required=True)
    parser.add_argument("--script", required=True, help="the watermark.sbatch to submit")
    args = parser.parse_args()

    missing = missing_programs() + [p for p in ("ffmpeg",) if not shutil.which(p)]
    if missing:
        print("skipped: Slurm is not installed here (no %s)" % ", ".join(missing))
        return SKIP

    folder = tempfile.mkdtemp(prefix="tessalon-cluster-")
    cluster = SingleNodeSlurm(folder=os.path.join(folder, "slurm"))
    try:
        cluster.start()
    except Unavailable as e:
        shutil.rmtree(folder, ignore_errors=True)
        if os.getuid() == 0:
            print("Slurm did not start: %s" % e)
            return 1
        print("skipped: Slurm could not be started by a normal user here: %s" % e)
        return SKIP
    failed = True
    try:
        print(cluster.version())
        fixture = Fixture(os.path.abspath(args.pictor_cli), os.path.abspath(args.script), folder)
        started = time.monotonic()

        def took(what):
            print("%s: done after %.0f s" % (what, time.monotonic() - started))

        fixture.make_inputs()
        took("clips")
        reference = single_run(fixture)
        took("single run")
        parts = array_run(cluster, fixture, reference)
        took("array")
        one_task_alone(cluster, fixture, reference, parts)
        took("one task alone")
        for stop in STOPS:
            check(
                any(
                    stop_and_rerun(cluster, fixture, reference, parts, stop, attempt)
                    for attempt in (1, 2, 3)
                ),
                "three times a task finished its job before the %s reached it" % stop.name,
            )
            took("%s and rerun" % stop.name)
        failed = False
    except Failure as e:
        print("FAILED: %s" % e)
    except Exception:
        traceback.print_exc()
    finally:
        cluster.stop()
        if failed:
            print("the files are kept in %s" % folder)
        else:
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
