-- Shell tables: system parameters, users, permissions, function catalogue, connection
-- registry, screen parameters, planning parameters, locks, counters and the e-mail queue.
-- Written in plain SQL; for SQLite every CHAR/VARCHAR column is declared COLLATE RTRIM
-- by the loader so that codes compare without regard to trailing blanks.
-- Widths the programs do not fix are chosen here and listed in docs/schema.md.

CREATE TABLE GRLATABS (
    ATABS_TABELA        CHAR(4)      NOT NULL,
    ATABS_CODIGO_ALFA   CHAR(15)     NOT NULL,
    ATABS_DESCRICAO     CHAR(60),
    ATABS_DESC_ABREV    CHAR(30),
    PRIMARY KEY (ATABS_TABELA, ATABS_CODIGO_ALFA)
);

CREATE TABLE GRLAMATR (
    AMATR_MATRICULA     CHAR(15)     NOT NULL PRIMARY KEY,
    AMATR_NOME          CHAR(40),
    AMATR_SENHA         CHAR(8),
    AMATR_RENOVA        CHAR(8),
    AMATR_STS_ATIVA     CHAR(1),
    AMATR_EMAIL         CHAR(50),
    AMATR_ORGAO         CHAR(10),
    AMATR_PRIORIDADE    CHAR(2)
);

CREATE TABLE AUTORIZAMATRS (
    CODIGOEMP           CHAR(2)      NOT NULL,
    MATRICULA           CHAR(15)     NOT NULL,
    FUNCAO              CHAR(8)      NOT NULL,
    DESCRICAO           CHAR(30),
    DATAATUAL           DATE,
    MATRATUAL           CHAR(15),
    PRIMARY KEY (CODIGOEMP, MATRICULA, FUNCAO)
);

CREATE TABLE QORPMENUSEL (
    FUNCAO              CHAR(8)      NOT NULL PRIMARY KEY,
    DESCRICAO           CHAR(80),
    NOME                CHAR(80),
    MODULO              CHAR(80)
);

CREATE TABLE InfoConex (
    CodigoMatricula     CHAR(15)     NOT NULL,
    Aplicacao           CHAR(15)     NOT NULL,
    Conexao             CHAR(15),
    DataAtual           TIMESTAMP,
    PRIMARY KEY (CodigoMatricula, Aplicacao)
);

CREATE TABLE PARAMPAMB (
    USUARIO             CHAR(15)     NOT NULL PRIMARY KEY,
    AMBTELAS            CHAR(1)
);

CREATE TABLE PARAMPAMBMR (
    USUARIO             CHAR(15)     NOT NULL,
    MODULO              CHAR(15)     NOT NULL,
    RESAJUSTADA         CHAR(1),
    PRIMARY KEY (USUARIO, MODULO)
);

CREATE TABLE PARAMPIMPEMAIL (
    LOCALEMAIL          VARCHAR(250),
    LOCALANEXO          VARCHAR(250)
);

CREATE TABLE GRLAPPLN (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    APLICACAO_ESTQ      CHAR(15),
    UM_ORIGEM           CHAR(4),
    UM_DESTINO          CHAR(4),
    PRIMARY KEY (EMPRESA, UNIDADE)
);

CREATE TABLE GRLAPMRP (
    EMPRESA             CHAR(2)      NOT NULL,
    UNIDADE             CHAR(8)      NOT NULL,
    OVERLAP_MSV         CHAR(1),
    AJUSTA_DATA_MSV     CHAR(1),
    ANTECIPA_INI_MSV    CHAR(1),
    REPLANEJA_DT_MSV    CHAR(1),
    USA_PRE_CONTR_MSV   CHAR(1),
    PRIMARY KEY (EMPRESA, UNIDADE)
);

CREATE TABLE GRLAFCNV (
    AFCNV_UM_ORIGEM     CHAR(4)      NOT NULL,
    AFCNV_UM_DESTINO    CHAR(4)      NOT NULL,
    AFCNV_FATOR         NUMERIC(20,10),
    PRIMARY KEY (AFCNV_UM_ORIGEM, AFCNV_UM_DESTINO)
);

CREATE TABLE GRLAPROC (
    APROC_CODIGO        CHAR(1)      NOT NULL PRIMARY KEY,
    APROC_DESCRICAO     CHAR(30),
    APROC_TIPO          CHAR(1),
    APROC_GERA_ALO      CHAR(1)
);

CREATE TABLE GRLALOCK (
    ALOCK_ARQUIVO       CHAR(10)     NOT NULL,
    ALOCK_CHAVE_ARQ     CHAR(80)     NOT NULL,
    ALOCK_MATRICULA     CHAR(15),
    ALOCK_PROGRAMA      CHAR(80),
    PRIMARY KEY (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ)
);

CREATE INDEX GRLALOCK_MATR ON GRLALOCK (ALOCK_MATRICULA, ALOCK_PROGRAMA);

CREATE TABLE GRLASEQS (
    ASEQS_EMPRESA       CHAR(2)      NOT NULL,
    ASEQS_UNIDADE       CHAR(8)      NOT NULL,
    ASEQS_CODIGO        CHAR(3)      NOT NULL,
    ASEQS_SEQUENCIAL    NUMERIC(20,10),
    PRIMARY KEY (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO)
);

CREATE TABLE GRLAEVML (
    DE                  CHAR(50),
    DENOME              CHAR(40),
    PARA                VARCHAR(250),
    PARANOME            CHAR(40),
    DATAENVIO           TIMESTAMP,
    COPIAESC            VARCHAR(250),
    COPIA               VARCHAR(250),
    ASSUNTO             VARCHAR(80),
    MENSAGEM            VARCHAR(2000),
    ANEXO1              VARCHAR(150),
    ANEXO2              VARCHAR(150),
    DOCUMENTO           CHAR(10),
    NUMERO              CHAR(10),
    DATAEFE             TIMESTAMP
);

CREATE INDEX GRLAEVML_DE ON GRLAEVML (DE, DATAENVIO);
