-- Step 28: the operations of the orders read by subcentre and start date through one index.
-- CPRAOPFO_SBCT (company, unit, subcentre, start date) is the leading part of CPRAOPFO_SBCT_OP,
-- which adds the order number: every read that could take the shorter one takes the longer one
-- with the same leading columns (and finds the order in it too), while every write of an
-- operation's start changed both. The shorter one goes; the rows stay as they are.
DROP INDEX IF EXISTS CPRAOPFO_SBCT;
