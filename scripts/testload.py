"""How busy the machine the tests run on is, which the tests' time limits grow with."""
import os


def load_factor():
    """1 on a machine with a core for every running task, else the tasks per core: the one-minute
    load average over the processors this process may run on."""
    cores = len(os.sched_getaffinity(0))
    return max(1.0, os.getloadavg()[0] / cores)
