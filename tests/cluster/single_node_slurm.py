#!/usr/bin/env python3
"""A real Slurm of one node on this machine, kept whole in a scratch folder.

Its own munge key and socket, its own slurm.conf (free ports, no cgroups, no accounting), the
controller and the node daemon in the foreground as children of this process, so that stopping
it ends everything it started. Nothing is written to /etc; SLURM_CONF in `environment()` points
the client commands at the scratch configuration.

As a program it starts the cluster, runs the given command inside it and stops it again:
    single_node_slurm.py [--keep] -- bash
"""

import argparse
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

DAEMONS = ("munged", "slurmctld", "slurmd")
CLIENTS = ("sbatch", "sinfo", "squeue", "scontrol", "scancel")


class Unavailable(Exception):
    """Slurm can not run here; the message says why."""


def missing_programs():
    return [name for name in DAEMONS + CLIENTS + ("mungekey",) if not find_program(name)]


def find_program(name):
    # The daemons live in /usr/sbin, which a normal user's PATH may lack.
    return shutil.which(name) or shutil.which(name, path="/usr/sbin:/sbin")


def free_ports(count):
    """Ports free on the loopback device now; held open together so they differ."""
    sockets = []
    try:
        for _ in range(count):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.bind(("127.0.0.1", 0))
            sockets.append(s)
        return [s.getsockname()[1] for s in sockets]
    finally:
        for s in sockets:
            s.close()


class SingleNodeSlurm:
    def __init__(self, folder=None, cpus=None, node_name="tessalon1"):
        self.own_folder = folder is None
        self.folder = folder or tempfile.mkdtemp(prefix="tessalon-slurm-")
        self.cpus = cpus or len(os.sched_getaffinity(0))
        self.node_name = node_name
        self.user = pwd.getpwuid(os.getuid()).pw_name
        self.conf = os.path.join(self.folder, "slurm.conf")
        self.munge_socket = os.path.join(self.folder, "munge", "munge.socket")
        self.processes = {}

    # -- start and stop ---------------------------------------------------------------------

    def start(self, timeout=60):
        missing = missing_programs()
        if missing:
            raise Unavailable("Slurm or munge is not installed (no %s)" % ", ".join(missing))
        try:
            self._start_munge()
            self._write_config()
            self._start_daemon("slurmctld", [find_program("slurmctld"), "-D", "-f", self.conf])
            self._start_daemon(
                "slurmd", [find_program("slurmd"), "-D", "-f", self.conf, "-N", self.node_name]
            )
            self._wait_until_idle(timeout)
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        """Ends the jobs still there, then every daemon this object started, the node daemon
        first, and waits for them."""
        self._cancel_all_jobs()
        for name in reversed(DAEMONS):
            process = self.processes.pop(name, None)
            if process is None or process.poll() is not None:
                continue
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self._kill_left_over_processes()
        if self.own_folder and not os.environ.get("TESSALON_KEEP_SLURM"):
            shutil.rmtree(self.folder, ignore_errors=True)

    def _cancel_all_jobs(self, timeout=45):
        # The node daemon leaves the job steps it started running when it ends.
        controller = self.processes.get("slurmctld")
        if controller is None or controller.poll() is not None:
            return
        squeue = [find_program("squeue"), "-h", "-o", "%A"]
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = subprocess.run(
                squeue, env=self.environment(), capture_output=True, text=True, timeout=30
            )
            jobs = result.stdout.split()
            if result.returncode != 0 or not jobs:
                return
            subprocess.run(
                [find_program("scancel"), *jobs], env=self.environment(), capture_output=True
            )
            time.sleep(0.5)

    def _kill_left_over_processes(self):
        """Whatever still runs with this cluster's SLURM_CONF (job steps, their programs)."""
        marker = ("SLURM_CONF=%s" % self.conf).encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as f:
                    if marker not in f.read().split(b"\0"):
                        continue
                os.kill(int(entry), signal.SIGKILL)
            except OSError:
                continue

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # -- what its users need ----------------------------------------------------------------

    def environment(self, base=None):
        env = dict(os.environ if base is None else base)
        env["SLURM_CONF"] = self.conf
        # A job inherits this environment: no Slurm variables of an outer job may leak in.
        for key in [k for k in env if k.startswith(("SLURM_", "SBATCH_")) and k != "SLURM_CONF"]:
            del env[key]
        return env

    def command(self, *args, check=True, timeout=60):
        result = subprocess.run(
            list(args),
            env=self.environment(),
            capture_output=True,
            text=True,
            timeout=timeout,
        )
        if check and result.returncode != 0:
            raise RuntimeError(
                "%s failed (%d): %s" % (" ".join(args), result.returncode, result.stderr.strip())
            )
        return result.stdout

    def log(self, name):
        path = os.path.join(self.folder, "log", name + ".log")
        try:
            with open(path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # -- the pieces -------------------------------------------------------------------------

    def _path(self, *parts, folder=True):
        path = os.path.join(self.folder, *parts)
        os.makedirs(path if folder else os.path.dirname(path), mode=0o700, exist_ok=True)
        return path

    def _start_munge(self):
        munge = self._path("munge")
        key = os.path.join(munge, "munge.key")
        subprocess.run(
            [find_program("mungekey"), "--create", "--keyfile=" + key],
            check=True,
            capture_output=True,
        )
        os.chmod(key, 0o600)
        self._start_daemon(
            "munged",
            [
                find_program("munged"),
                "--foreground",
                "--force",
                "--socket=" + self.munge_socket,
                "--key-file=" + key,
                "--pid-file=" + os.path.join(munge, "munged.pid"),
                "--seed-file=" + os.path.join(munge, "munged.seed"),
                "--log-file=" + os.path.join(self._path("log"), "munged.log"),
            ],
        )
        self._wait_for(lambda: os.path.exists(self.munge_socket), 20, "munged made no socket")

    def _write_config(self):
        controller_port, node_port = free_ports(2)
        state = self._path("state")
        spool = self._path("spool")
        log = self._path("log")
        run = self._path("run")
        host = socket.gethostname().split(".")[0]
        lines = [
            "ClusterName=tessalon",
            "SlurmctldHost=%s(127.0.0.1)" % host,
            "SlurmctldPort=%d" % controller_port,
            "SlurmdPort=%d" % node_port,
            "SlurmUser=%s" % self.user,
            "SlurmdUser=%s" % self.user,
            "AuthType=auth/munge",
            "CredType=cred/munge",
            "AuthInfo=socket=%s" % self.munge_socket,
            "StateSaveLocation=%s" % state,
            "SlurmdSpoolDir=%s" % spool,
            "SlurmctldPidFile=%s" % os.path.join(run, "slurmctld.pid"),
            "SlurmdPidFile=%s" % os.path.join(run, "slurmd.pid"),
            "SlurmctldLogFile=%s" % os.path.join(log, "slurmctld.log"),
            "SlurmdLogFile=%s" % os.path.join(log, "slurmd.log"),
            "SlurmctldDebug=info",
            "SlurmdDebug=info",
            "ProctrackType=proctrack/linuxproc",
            "TaskPlugin=task/none",
            "JobAcctGatherType=jobacct_gather/none",
            "AccountingStorageType=accounting_storage/none",
            "JobCompType=jobcomp/none",
            "MpiDefault=none",
            "SwitchType=switch/none",
            "SelectType=select/cons_tres",
            "SelectTypeParameters=CR_CPU",
            # The node's hardware may differ from what is written here (a container's CPU set).
            "SlurmdParameters=config_overrides",
            "ReturnToService=2",
            # What scancel and a time limit give a job between SIGTERM and SIGKILL.
            "KillWait=30",
            # Finished jobs stay known long enough to be requeued and looked at.
            "MinJobAge=600",
            "SchedulerParameters=sched_interval=1",
            "MailProg=/bin/true",
            "NodeName=%s NodeHostname=%s NodeAddr=127.0.0.1 CPUs=%d RealMemory=1000 State=UNKNOWN"
            % (self.node_name, host, self.cpus),
            "PartitionName=test Nodes=%s Default=YES MaxTime=INFINITE State=UP" % self.node_name,
        ]
        with open(self.conf, "w") as f:
            f.write("\n".join(lines) + "\n")

    def _start_daemon(self, name, argv):
        log = open(os.path.join(self._path("log"), name + ".out"), "ab")
        env = self.environment()
        self.processes[name] = subprocess.Popen(
            argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env
        )
        log.close()

    def _check_daemons(self):
        for name, process in self.processes.items():
            if process.poll() is not None:
                raise Unavailable(
                    "%s ended at start (exit %d): %s"
                    % (name, process.returncode, self._last_words(name))
                )

    def _last_words(self, name):
        try:
            with open(os.path.join(self.folder, "log", name + ".out"), errors="replace") as f:
                out = f.read().strip()
        except OSError:
            out = ""
        text = (out + "\n" + self.log(name)).strip()
        return " | ".join(text.splitlines()[-6:])

    def _wait_for(self, ready, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._check_daemons()
            if ready():
                return
            time.sleep(0.2)
        raise Unavailable(what)

    def _wait_until_idle(self, timeout):
        def idle():
            result = subprocess.run(
                [find_program("sinfo"), "-h", "-N", "-o", "%T"],
                env=self.environment(),
                capture_output=True,
                text=True,
            )
            return result.returncode == 0 and result.stdout.strip() == "idle"

        self._wait_for(
            idle,
            timeout,
            "the node did not become idle within %d s: %s"
            % (timeout, self._last_words("slurmd") or self._last_words("slurmctld")),
        )

    def version(self):
        return self.command(find_program("sinfo"), "--version").strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", help="scratch folder (default: a new one, removed at the end)")
    parser.add_argument("command", nargs="*", default=["sinfo"])
    args = parser.parse_args()
    cluster = SingleNodeSlurm(folder=args.folder)
    try:
        cluster.start()
    except Unavailable as e:
        print("Slurm could not start: %s" % e, file=sys.stderr)
        return 1
    try:
        print("%s up; SLURM_CONF=%s" % (cluster.version(), cluster.conf), file=sys.stderr)
        return subprocess.call(args.command, env=cluster.environment())
    finally:
        cluster.stop()


if __name__ == "__main__":
    sys.exit(main())
