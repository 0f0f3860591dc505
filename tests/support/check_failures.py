"""The failures a check script gathers, each a message, and its report at the
end: the failures, then a summary line; the exit status 1 when any failed."""

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def report(summary, shown=None):
    """Prints the first `shown` failures (all when None) and `summary`; returns
    the script's exit status."""
    for failure in failures[:shown]:
        print("FAIL:", failure)
    print(summary)
    return 1 if failures else 0
