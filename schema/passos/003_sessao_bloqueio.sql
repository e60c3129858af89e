-- Step 3: the session behind each cooperative lock row a program of this suite takes (GRLALOCK
-- keeps the layout the other programs read), and each order generation under way (a row without
-- program code). A row whose session has ended is a crashed program's: the next taker or run
-- removes it with what it held. SESSAO: the server's session on PostgreSQL ("pid start"), the
-- process elsewhere ("workstation pid start").
CREATE TABLE IF NOT EXISTS SESSAOBLOQUEIO (
    ARQUIVO             CHAR(10)     NOT NULL,
    CHAVE_ARQ           CHAR(80)     NOT NULL,
    MATRICULA           CHAR(15)     NOT NULL,
    PROGRAMA            CHAR(80)     NOT NULL,
    SESSAO              VARCHAR(200) NOT NULL,
    PRIMARY KEY (ARQUIVO, CHAVE_ARQ)
);

CREATE INDEX IF NOT EXISTS SESSAOBLOQUEIO_SESSAO ON SESSAOBLOQUEIO (SESSAO);
