#!/bin/bash
# Watermarks the videos of a file list with a Tessalon project, as a Slurm job array: each
# task does its own part of the list, and the parts never share an output name.
#
# Change the settings line below, then submit, here as ten tasks:
#     sbatch --array=0-9 watermark.sbatch
# Each value may also come from the environment, for example
#     sbatch --array=0-9 --export=ALL,PROJECT=logo.json,FILE_LIST=videos.txt watermark.sbatch
# Any number of tasks works; the list is split into as many parts as the array has tasks.
#
# A task can be done again at any time: it leaves out what an earlier run of any task finished,
# and does a job that was stopped again under the same name. To rerun task 3 of the array
# 1234 after it was cancelled or failed (Slurm holds a requeued task for two minutes unless
# its start is moved to now):
#     scontrol requeue 1234_3 && scontrol update JobId=1234_3 StartTime=now
# or, once the array is no longer known to Slurm, submit that index alone and say how many
# parts the whole array had (Slurm would count one task). SHARDS takes the index as counted
# from 0 in steps of 1, so this redoes the same part only for an array submitted as 0-N:
#     sbatch --array=3 --export=ALL,SHARDS=10 watermark.sbatch
# What is done and what is left, one JSON line a video (the same settings as below):
#     XDG_STATE_HOME="$OUTPUT_FOLDER.pictor-state" pictor-cli status --project "$PROJECT" \
#         --to-folder "$OUTPUT_FOLDER" --files-from "$FILE_LIST"
#
# scancel, a time limit or a preemption sends SIGTERM: pictor-cli then ends the running
# output properly and records it as stopped before Slurm's KillWait (slurm.conf, 30 s by
# default) runs out and SIGKILL follows. --signal asks for that SIGTERM two minutes before the
# time limit, so a long job is not cut at the last second; --requeue lets Slurm start a task
# again after a node failed or it was preempted.
#
#SBATCH --job-name=watermark
#SBATCH --cpus-per-task=4
#SBATCH --requeue
#SBATCH --signal=B:TERM@120
#SBATCH --open-mode=append
#SBATCH --output=watermark-%A_%a.log

set -euo pipefail

# The settings line: the project, the file list (one video a line) and the output folder.
: "${PROJECT:=$HOME/watermark.json}" "${FILE_LIST:=$HOME/videos.txt}" "${OUTPUT_FOLDER:=$HOME/watermarked}"

# The record of what each task began and finished. Every task, on whatever node it runs, must
# see the same one, so it lives on the shared storage of the outputs: beside the output folder,
# never inside it.
: "${STATE_FOLDER:=${OUTPUT_FOLDER%/}.pictor-state}"
# Jobs side by side in one task: auto fits them to the CPUs Slurm gave the task.
: "${JOBS:=auto}"
: "${PICTOR_CLI:=pictor-cli}"
# SHARDS: only for a task submitted alone (see above).
: "${SHARDS:=}"

for file in "$PROJECT" "$FILE_LIST"; do
  if [ ! -r "$file" ]; then
    echo "watermark.sbatch: cannot read \"$file\"" >&2
    exit 2
  fi
done
if ! command -v "$PICTOR_CLI" >/dev/null; then
  echo "watermark.sbatch: no pictor-cli (\"$PICTOR_CLI\"): put it on PATH or set PICTOR_CLI" >&2
  exit 2
fi
mkdir -p "$OUTPUT_FOLDER" "$STATE_FOLDER"
export XDG_STATE_HOME="$STATE_FOLDER"

shard=()
if [ -n "$SHARDS" ]; then
  shard=(--shards "$SHARDS")
fi
job=${SLURM_ARRAY_JOB_ID:-${SLURM_JOB_ID:-none}}
echo "watermark.sbatch: task ${SLURM_ARRAY_TASK_ID:-none} of job $job on $(hostname)," \
  "try $((${SLURM_RESTART_COUNT:-0} + 1))" >&2

# exec: pictor-cli itself receives Slurm's SIGTERM, and no shell ends before it has stopped.
exec "$PICTOR_CLI" run --project "$PROJECT" --to-folder "$OUTPUT_FOLDER" --resume --jobs "$JOBS" \
  --files-from "$FILE_LIST" "${shard[@]}"
